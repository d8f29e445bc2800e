// The results list screen: the table, its top panel and toolbar buttons, and the rows.
#include <cmath>
#include <string>

#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

// Registers the pictures of the results list as strips, each a frame count, a frame size and a
// painter that is handed the frame number. addResults holds the painters rather than calling them,
// so the drawing happens when a strip is painted. The buttons share paintKey for their body and
// put an arrow, a star or a trophy on top. Painters draw from the top left corner of their own
// frame, and the frame counts given in addResults must stay within what each painter can index.
const Rgb kRowNavy{0.09, 0.13, 0.23};
const Rgb kSegment{0.95, 0.96, 0.98}, kDisabled{0.62, 0.64, 0.66};
// the level groups' colours, as the level numbers are drawn
const Rgb kLevelRing[6] = {rgb255(160, 160, 160), rgb255(0, 160, 224), rgb255(32, 160, 32),
                           rgb255(224, 224, 160), rgb255(208, 136, 0), rgb255(224, 112, 112)};

// The felt of the whole screen, cut to a band from top: the list and its top panel match.
void feltBand(cairo_t* cr, double top, double h) {
    // The clip is set before the shift, so it stays at the top of the strip while the felt slides
    // up by top. The felt is painted at its full 720 by 1280 because any pattern in it then falls
    // where it does in the whole-screen picture; painting a shorter felt could change it.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 720, h);
    cairo_clip(cr);
    cairo_translate(cr, 0, -top);
    paintFelt(cr, 720, 1280);
    cairo_restore(cr);
}

// A toolbar button: frame 0 a white key, 1 selected (navy), 2 not available.
void paintKey(cairo_t* cr, double w, double h, int frame) {
    const Rgb body = frame == 1 ? kNavy : frame == 2 ? kDisabled : kSegment;
    // The body is 8 narrower and 14 lower than the frame, which leaves 4 at the sides and top and
    // 10 below for the shadow. At a height of 76 the body runs from 4 to 66, so its middle is at
    // 35.
    softShadow(cr, 4, 6, w - 8, h - 14, 14, frame == 2 ? 0.2 : 0.4);
    roundedRect(cr, 4, 4, w - 8, h - 14, 14);
    setColor(cr, body);
    cairo_fill(cr);
    if (frame == 1) {
        // The outline is a second path of the same shape, since the fill above has used up the
        // first one.
        roundedRect(cr, 4, 4, w - 8, h - 14, 14);
        setColor(cr, kGold, 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// Adds an open chevron to the path and leaves the stroke to the caller, whose line width, caps and
// joins decide its look. With cx 32 and s 26 the left arrow has its tip at x 21.6 and its ends at
// 42.4.
void arrowHead(cairo_t* cr, double cx, double cy, double s, bool left) {
    const double d = left ? -1 : 1;
    cairo_move_to(cr, cx - d * s * 0.4, cy - s * 0.6);
    cairo_line_to(cr, cx + d * s * 0.4, cy);
    cairo_line_to(cr, cx - d * s * 0.4, cy + s * 0.6);
}

void paintArrowKey(cairo_t* cr, int frame, bool left) {
    // Frame 1 borrows the body of frame 0, because the navy arrow would vanish on the navy
    // selected key. The strip still has three frames, like the other buttons.
    paintKey(cr, 64, 76, frame == 1 ? 0 : frame);
    setColor(cr, frame == 2 ? Rgb{0.85, 0.86, 0.87} : kNavy);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    arrowHead(cr, 32, 33, 26, left);
    cairo_stroke(cr);
}

// Adds a closed five-pointed star to the path without painting it. The ten corners are 36 degrees
// apart and alternate between r and 0.45 r, so a radius of 22 gives inner corners at 9.9.
void star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        // Starting at minus 90 degrees puts the first point straight up, as y grows downwards.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 == 0 ? r : r * 0.45;
        if (i == 0) {
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        } else {
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        }
    }
    cairo_close_path(cr);
}

void paintBoardKey(cairo_t* cr, int frame, bool stars) {
    // As with the arrows, frame 1 keeps the white body so that the navy ink stays visible.
    paintKey(cr, 84, 76, frame == 1 ? 0 : frame);
    const Rgb ink = frame == 2 ? Rgb{0.85, 0.86, 0.87} : kNavy;
    if (stars) {
        star(cr, 42, 33, 22);
        setColor(cr, frame == 2 ? ink : kGold);
        // The path is kept so that the outline follows the same star; a plain fill would leave the
        // stroke nothing to draw.
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        return;
    }
    cairo_save(cr);
    // The 48 by 48 glyph then has its middle at 42, 33, the point the star is centred on.
    cairo_translate(cr, 18, 9);
    paintGlyph(cr, Glyph::Trophy, 48, 48, ink);
    cairo_restore(cr);
}

// A row of the list: a navy card, a white field for the result.
void paintRow(cairo_t* cr, int) {
    softShadow(cr, 2, 3, 684, 52, 12, 0.35);
    roundedRect(cr, 2, 1, 684, 53, 12);
    verticalGradient(cr, 2, 1, 684, 53, rgb255(32, 46, 78), kRowNavy);
    roundedRect(cr, 340, 8, 116, 40, 10);
    setColor(cr, kSheet);
    cairo_fill(cr);
}

// Places: gold, silver and bronze medals, then a plain disc for the number.
void paintPlace(cairo_t* cr, int frame) {
    paintPlaceDisc(cr, frame);
    // Drops any path or current point left by the disc, since cairo_arc would otherwise join it to
    // the ring with a straight line.
    cairo_new_path(cr);
    if (frame < 3) {
        cairo_arc(cr, 23, 23, 15, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1}, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // dark enough to read at 4.5:1 on the bronze, the darkest of the three
        setColor(cr, {0, 0, 0}, 0.82);
        // Frames count from 0 and places from 1. Frame 3 gets no number here, only the plain disc.
        centredText(cr, std::to_string(frame + 1), 23, 23, 20, true);
    }
}

// The frame picks the ring colour straight from kLevelRing with no range check, so the six frames
// of the strip and the six colours must change together. The ring reaches 17.5 from the centre,
// just inside the 36 wide frame.
void paintLevel(cairo_t* cr, int frame) {
    cairo_arc(cr, 18, 18, 16, 0, 2 * M_PI);
    setColor(cr, rgb255(12, 18, 32));
    cairo_fill_preserve(cr);
    setColor(cr, kLevelRing[frame]);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void paintDetailsIcon(cairo_t* cr, int) {
    cairo_arc(cr, 22, 22, 20, 0, 2 * M_PI);
    setColor(cr, rgb255(226, 234, 246));
    cairo_fill(cr);
    // a small score sheet
    roundedRect(cr, 13, 10, 18, 24, 3);
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Three lines of writing at y 16, 22 and 28, filled in the navy still set from the outline.
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 17, 16 + i * 6, 10, 2);
        cairo_fill(cr);
    }
}

}  // namespace

void addResults(Strips& strips) {
    strips.add("spr_ResultsTable", {1, 720, 1280, [](cairo_t* cr, int) {
                                        paintFelt(cr, 720, 1280);
                                        // The darker list area starts at 286, and the top panel
                                        // strip repeats the first 290 rows of the felt without it.
                                        roundedRect(cr, 8, 286, 704, 990, 18);
                                        setColor(cr, {0, 0, 0}, 0.16);
                                        cairo_fill(cr);
                                    }});
    strips.add("spr_ResultsTop", {1, 720, 290, [](cairo_t* cr, int) { feltBand(cr, 0, 290); }});
    strips.add("spr_ResultsToolbarOnline", {1, 704, 96, [](cairo_t* cr, int) {
                                                roundedRect(cr, 0, 0, 704, 92, 16);
                                                setColor(cr, {0, 0, 0}, 0.22);
                                                cairo_fill(cr);
                                            }});
    // The width is both the end of the strip's name and the captured size, so a new width here
    // makes a new name. It is captured by value because the painter outlives the loop.
    for (int w : {84, 100, 150, 168, 172}) {
        strips.add("spr_ResultsButton" + std::to_string(w),
                   {3, w, 76, [w](cairo_t* cr, int f) { paintKey(cr, w, 76, f); }});
    }
    strips.add("spr_ResultsMonthLeft",
               {3, 64, 76, [](cairo_t* cr, int f) { paintArrowKey(cr, f, true); }});
    strips.add("spr_ResultsMonthRight",
               {3, 64, 76, [](cairo_t* cr, int f) { paintArrowKey(cr, f, false); }});
    strips.add("spr_ResultsRank",
               {3, 84, 76, [](cairo_t* cr, int f) { paintBoardKey(cr, f, false); }});
    strips.add("spr_ResultsStars",
               {3, 84, 76, [](cairo_t* cr, int f) { paintBoardKey(cr, f, true); }});
    // Both frames look the same, as the painter ignores the frame number.
    strips.add("spr_ResultsCancel", {2, 64, 64, [](cairo_t* cr, int) { paintBackButton(cr); }});
    strips.add("spr_ResultRow", {1, 688, 57, paintRow});
    strips.add("spr_ResultPlace", {4, 46, 46, paintPlace});
    strips.add("spr_ResultLevel", {6, 36, 36, paintLevel});
    strips.add("spr_ResultDetails", {1, 44, 44, paintDetailsIcon});
}

}  // namespace zubrel::art

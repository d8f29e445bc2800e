// The settings screen: felt, the player sheet, cards, choice pills, radio marks, theme
// samples made from the game's own table pictures, dice frames and the colour picker.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "art/Art.h"
#include "art/GameArt.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

using Painter = std::function<void(cairo_t*, int)>;

// The first two are the chosen and resting colours of the pills; the third is the accent for a set
// radio, a selected theme and an open dice frame.
const Rgb kChosen{0.16, 0.24, 0.48}, kPale{0.91, 0.92, 0.95}, kMark{0.95, 0.60, 0.12};

// Gives an empty painter when no strip has that name, which paintScaled accepts. The lookup
// happens while strips are being added, so the named strip has to be there already.
Painter painterOf(const Strips& strips, const char* name) {
    const StripDef* d = strips.find(name);
    return d ? d->paint : Painter{};
}

// Paints another strip's frame scaled into the current context at x, y.
void paintScaled(const Painter& p, cairo_t* cr, int frame, double x, double y, double scale) {
    // A missing source strip leaves its part of the sample out, where calling the empty painter
    // would throw.
    if (!p) return;
    cairo_save(cr);
    // Moving before scaling keeps x and y in the caller's pixels. At scale 0.2, a point 100 px
    // into the source picture lands 20 px from x.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    p(cr, frame);
    cairo_restore(cr);
}

// The corner radius is half the body's height, 26 for a 56 px pill, which makes the ends half
// circles. The strips pass frame 0 as chosen, while the radio below is set in frame 1.
void paintPill(cairo_t* cr, double w, double h, bool chosen) {
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    setColor(cr, chosen ? kChosen : kPale);
    cairo_fill_preserve(cr);
    setColor(cr, kChosen, chosen ? 1 : 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void paintRadio(cairo_t* cr, int frame) {
    cairo_arc(cr, 14, 14, 11, 0, 2 * M_PI);
    setColor(cr, frame == 1 ? Rgb{1, 1, 1} : kPale);
    cairo_fill_preserve(cr);
    setColor(cr, frame == 1 ? kMark : Rgb{0.55, 0.57, 0.62});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (frame == 1) {
        // The stroke above has used up the ring's path, so the dot starts a new one. Its radius of
        // 6 leaves white up to the ring's inner edge at 9.5.
        cairo_arc(cr, 14, 14, 6, 0, 2 * M_PI);
        setColor(cr, kMark);
        cairo_fill(cr);
    }
}

void paintCard(cairo_t* cr, double w, double h) {
    // The body is 8 px shorter than the picture and starts at 2, so 6 px remain below it for the
    // shadow: a 76 px card has a body from 2 to 70.
    softShadow(cr, 2, 4, w - 4, h - 8, 16, 0.4);
    roundedRect(cr, 2, 2, w - 4, h - 8, 16);
    setColor(cr, kSheet);
    cairo_fill(cr);
}

// A small score sheet in one of the game's themes, with a few of its cells.
struct ThemePieces {
    // Painters borrowed from other strips. The surface is asked for the theme's own frame, while
    // the cells come from a separate strip for each theme.
    Painter surface, cells, planet;
};

void paintThemeSample(cairo_t* cr, int theme, int frame, const ThemePieces& p) {
    const double w = 144, h = 100;
    cairo_save(cr);
    roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    // Keeps the scaled surface inside the rounded tile. Clipping also clears the path, so the
    // border below lays out its shape again.
    cairo_clip(cr);
    paintScaled(p.surface, cr, theme, 0, -20, 0.2);
    // Painted between surface and paper, so the score sheet covers whatever part of it they share.
    if (theme == 3) paintScaled(p.planet, cr, 0, 78, 4, 0.55);
    const GameTheme& t = gameTheme(theme);
    roundedRect(cr, 14, 12, 116, 78, 8);
    setColor(cr, t.paper, t.paperAlpha);
    cairo_fill(cr);
    // Cell frames picked for a varied look; the values run from 0 to 3, so a cell strip needs at
    // least four frames. Columns start at 20, 46.5, 73 and 99.5.
    const int frames[2][4] = {{2, 1, 0, 1}, {0, 2, 1, 3}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            paintScaled(p.cells, cr, frames[r][c], 20 + c * 26.5, 22 + r * 30, 0.33);
        }
    }
    // Lifts the clip before the border is stroked; otherwise the outer half of its line would be
    // cut away.
    cairo_restore(cr);
    roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    setColor(cr, frame == 0 ? kMark : Rgb{0.55, 0.57, 0.62}, frame == 0 ? 1 : 0.6);
    cairo_set_line_width(cr, frame == 0 ? 5 : 2);
    cairo_stroke(cr);
}

// The frame around a die of the colour choice; gold while its picker is open.
void paintDiceFrame(cairo_t* cr, int frame) {
    roundedRect(cr, 2, 2, 56, 76, 12);
    setColor(cr, frame == 1 ? kMark : kPale, frame == 1 ? 0.25 : 1);
    cairo_fill_preserve(cr);
    setColor(cr, frame == 1 ? kMark : kChosen, frame == 1 ? 1 : 0.35);
    cairo_set_line_width(cr, frame == 1 ? 4 : 1.5);
    cairo_stroke(cr);
    // a small caret says the frame opens a choice
    setColor(cr, frame == 1 ? kMark : kChosen, 0.7);
    cairo_move_to(cr, 22, 69);
    // The ends stay at y 69 and only the middle moves: 75 points the caret down while closed, 63
    // points it up while open.
    cairo_line_to(cr, 30, frame == 1 ? 63 : 75);
    cairo_line_to(cr, 38, 69);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace

// The theme samples take their painters from spr_BackgroundScreen, spr_Planet01 and
// spr_ButtonMainTable00 to 03, so those strips have to be added before this runs.
void addSettings(Strips& strips) {
    strips.add("spr_SettingsBackground",
               {1, 720, 1280, [](cairo_t* cr, int) { paintFelt(cr, 720, 1280); }});
    strips.add("spr_SettingsPlayerSheet", {1, 672, 444, [](cairo_t* cr, int) {
                                               paintCard(cr, 672, 444);
                                               setColor(cr, kNavy, 0.14);
                                               cairo_rectangle(cr, 24, 110, 624, 1.5);
                                               cairo_fill(cr);
                                           }});
    // a slot of another player: frame 0 holds one (the bar marks it), frame 1 is empty
    strips.add("spr_SettingsRow", {2, 300, 46, [](cairo_t* cr, int f) {
                                       roundedRect(cr, 0, 0, 300, 46, 10);
                                       setColor(cr, kPale);
                                       cairo_fill(cr);
                                       // An empty slot stops at the plain pale row, before the
                                       // bar.
                                       if (f == 1) return;
                                       setColor(cr, kNavy, 0.5);
                                       cairo_rectangle(cr, 0, 10, 4, 26);
                                       cairo_fill(cr);
                                   }});
    strips.add("spr_SettingsButton", {1, 300, 60, [](cairo_t* cr, int) {
                                          paintButton(cr, 300, 60, kGreenButton, true);
                                      }});
    for (int h : {76, 196, 216}) {
        strips.add("spr_SettingsCard" + std::to_string(h),
                   {1, 672, h, [h](cairo_t* cr, int) { paintCard(cr, 672, h); }});
    }
    const struct {
        const char* name;
        int w;
    } pills[] = {{"spr_SettingsChoice", 206},
                 {"spr_SettingsChoiceOne", 164},
                 {"spr_SettingsChoiceDots", 392}};
    for (const auto& p : pills) {
        // A plain copy for the lambda to hold. Capturing p by reference would leave it pointing
        // into the local pills array after the function returns.
        const double w = p.w;
        strips.add(p.name, {2, p.w, 56, [w](cairo_t* cr, int f) { paintPill(cr, w, 56, f == 0); }});
    }
    strips.add("spr_SettingsRadio", {2, 28, 28, paintRadio});

    // The surface and planet painters are the same for all four themes and are looked up once. The
    // cells stay empty here and are set on a copy in the loop.
    const ThemePieces pieces{
        painterOf(strips, "spr_BackgroundScreen"), {}, painterOf(strips, "spr_Planet01")};
    for (int t = 0; t < 4; ++t) {
        ThemePieces p = pieces;
        p.cells = painterOf(strips, ("spr_ButtonMainTable0" + std::to_string(t)).c_str());
        strips.add("spr_SettingsTheme0" + std::to_string(t),
                   {2, 144, 100, [t, p](cairo_t* cr, int f) { paintThemeSample(cr, t, f, p); }});
    }

    strips.add("spr_SettingsDiceFrame", {2, 60, 80, paintDiceFrame});
    for (int colour = 1; colour <= 12; ++colour) {
        char name[40];
        // Two digits with a leading zero: 1 gives C01 and 12 gives C12. The longest name takes 20
        // bytes with its end mark, well within the 40.
        std::snprintf(name, sizeof name, "spr_SettingsDiceC%02d", colour);
        const DiceColour c = diceColour(colour);
        // frame 0 is the die of the single colour, frames 1..6 the faces
        strips.add(name, {7, 64, 64, [c](cairo_t* cr, int f) {
                              softShadow(cr, 8, 10, 48, 48, 9, 0.35);
                              // paintDieFace takes no position, so the origin moves to the middle
                              // of the 64 px frame. The shadow comes before this because it is
                              // placed in frame coordinates.
                              cairo_translate(cr, 32, 32);
                              // Frame 0 shows the five; the other frames use their number as the
                              // face.
                              paintDieFace(cr, 52, c, f == 0 ? 5 : f);
                          }});
    }
    strips.add("spr_SettingsFullScreenBack", {1, 720, 1280, [](cairo_t* cr, int) {
                                                  cairo_rectangle(cr, 0, 0, 720, 1280);
                                                  cairo_set_source_rgb(cr, 0, 0, 0);
                                                  cairo_fill(cr);
                                              }});
    strips.add("spr_SettingsColorPickBack", {1, 216, 280, [](cairo_t* cr, int) {
                                                 softShadow(cr, 4, 4, 208, 272, 18, 0.6);
                                                 roundedRect(cr, 4, 4, 208, 272, 18);
                                                 setColor(cr, kSheet);
                                                 cairo_fill(cr);
                                             }});
}

}  // namespace zubrel::art

// The player block of the toolbar, the player screen and the XP rules screen: level
// frames and progress bars in the six level colours, and their icons.
#include <cmath>

#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

// The level colours of the application's start values, one picture each.
const Rgb kLevel[6] = {rgb255(160, 160, 160), rgb255(0, 160, 224), rgb255(32, 160, 32),
                       rgb255(224, 224, 160), rgb255(208, 136, 0), rgb255(224, 112, 112)};
// Shared by the badge disc, the toolbar's empty bar and the panel under the tables.
const Rgb kDeep{0.09, 0.13, 0.24};

// Moves each channel the share k of its way to white, so 0 returns the colour itself and 1 gives
// white. For k from 0 to 1 the result needs no clamping: a channel at 0 with k 0.35 becomes 0.35.
Rgb lighter(Rgb c, double k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k};
}

// Declared ahead because paintLevelFrame calls it before its definition.
void paintLevelZero(cairo_t* cr, bool unregistered);

// A round badge: a ring in the level colour around a deep navy disc, where the number
// stands in the same colour. Frames 6 and 7 are the grey badge of level 0, which has no
// number: a player figure fills it, with a "+" (6) while the player is not registered.
void paintLevelFrame(cairo_t* cr, int frame) {
    // Paints the grey badge through frame 0, which passes this test and so ends the recursion,
    // then lays the figure over the finished disc.
    if (frame >= 6) {
        paintLevelFrame(cr, 0);
        paintLevelZero(cr, frame == 6);
        return;
    }
    const Rgb c = kLevel[frame % 6];
    const double m = 34;
    // The shadow sits 2 lower with radius 32, so it reaches 34 + 2 + 32 = 68, exactly the strip's
    // height.
    cairo_arc(cr, m, m + 2, 32, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    cairo_pattern_t* ring = cairo_pattern_create_linear(0, 2, 0, 66);
    const Rgb top = lighter(c, 0.35);
    cairo_pattern_add_color_stop_rgb(ring, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(ring, 1, c.r * 0.7, c.g * 0.7, c.b * 0.7);
    cairo_arc(cr, m, m, 31, 0, 2 * M_PI);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    // The disc of radius 24 covers the middle of the 31 circle and leaves a ring 7 wide.
    cairo_arc(cr, m, m, 24, 0, 2 * M_PI);
    setColor(cr, kDeep);
    cairo_fill(cr);
    // a faint light on the upper half of the disc
    cairo_arc(cr, m, m, 24, M_PI, 2 * M_PI);
    setColor(cr, {1, 1, 1}, 0.06);
    cairo_fill(cr);
    // small notches round the ring, like a medal's edge
    setColor(cr, lighter(c, 0.6), 0.8);
    // Twelve dots stand 30 degrees apart at radius 27.5, halfway between the ring's edges at 24
    // and 31.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_arc(cr, m + std::cos(a) * 27.5, m + std::sin(a) * 27.5, 1.4, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Draws over a badge already painted and uses the same centre, 34. The head is a circle, the
// shoulders a half disc below it; the shoulders' lower corners lie about 20 from the centre, so
// the figure stays inside the disc of radius 24.
void paintLevelZero(cairo_t* cr, bool unregistered) {
    const double m = 34;
    const Rgb c = lighter(kLevel[0], 0.35);
    setColor(cr, c);
    cairo_arc(cr, m, m - 7, 7.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, m, m + 15, 13, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
    // A registered player's badge ends with the figure; the rest adds the green disc and its plus.
    if (!unregistered) return;
    // Centred at 47, 25, it overlaps the head's right edge, so it has to be painted after the
    // figure.
    cairo_arc(cr, m + 13, m - 9, 7.5, 0, 2 * M_PI);
    setColor(cr, rgb255(48, 168, 88));
    cairo_fill(cr);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.4);
    cairo_move_to(cr, m + 9, m - 9);
    cairo_line_to(cr, m + 17, m - 9);
    cairo_move_to(cr, m + 13, m - 13);
    cairo_line_to(cr, m + 13, m - 5);
    cairo_stroke(cr);
}

// A radius of half the height makes both ends half circles: a 94 by 20 bar gets radius 10. The
// path is kept after filling so that the pale outline follows it.
void paintTrough(cairo_t* cr, double w, double h, Rgb fill, double alpha) {
    roundedRect(cr, 0, 0, w, h, h / 2);
    setColor(cr, fill, alpha);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1}, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Paints the whole bar in the level's colour; the frame chooses the colour and no amount of
// progress enters here. The 2 pixel inset matches the bar to the trough's inside: 94 by 20 is
// filled over 90 by 16.
void paintFill(cairo_t* cr, double w, double h, int frame) {
    const Rgb c = kLevel[frame % 6];
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, h - 2);
    const Rgb top = lighter(c, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r * 0.8, c.g * 0.8, c.b * 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The shared round base for the buttons and icons, so it has to be painted before their glyphs. At
// size 80 the disc has radius 36, and the shadow, with radius 37 and 2 lower, ends at 79, inside
// the strip.
void paintRound(cairo_t* cr, double size, Rgb disc) {
    cairo_arc(cr, size / 2, size / 2 + 2, size / 2 - 3, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, size / 2, size / 2, size / 2 - 4, 0, 2 * M_PI);
    setColor(cr, disc);
    cairo_fill(cr);
}

void paintBack(cairo_t* cr, int) {
    paintRound(cr, 80, rgb255(226, 234, 246));
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 46, 22);
    cairo_line_to(cr, 28, 40);
    cairo_line_to(cr, 46, 58);
    cairo_stroke(cr);
}

void paintInfo(cairo_t* cr, int) {
    paintRound(cr, 64, rgb255(46, 110, 160));
    setColor(cr, kSheet);
    cairo_arc(cr, 32, 19, 4.5, 0, 2 * M_PI);
    cairo_fill(cr);
    roundedRect(cr, 28, 28, 8, 22, 3);
    cairo_fill(cr);
}

void paintEdit(cairo_t* cr, int) {
    paintRound(cr, 64, rgb255(226, 234, 246));
    // a pencil lying from lower left to upper right
    cairo_translate(cr, 32, 32);
    // With y running down, a negative angle turns the local x axis towards the upper right, so the
    // tip at -21 points to the lower left. The move and turn are not undone here, so anything
    // drawn later on the same context would inherit them.
    cairo_rotate(cr, -M_PI / 4);
    setColor(cr, kNavy);
    cairo_rectangle(cr, -12, -5, 24, 10);
    cairo_fill(cr);
    // This end piece starts at 12, where the shaft stops, so the two meet without a gap.
    setColor(cr, rgb255(214, 92, 52));
    cairo_rectangle(cr, 12, -5, 6, 10);
    cairo_fill(cr);
    setColor(cr, kNavy);
    cairo_move_to(cr, -12, -5);
    cairo_line_to(cr, -21, 0);
    cairo_line_to(cr, -12, 5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void paintXpLabel(cairo_t* cr, int) {
    softShadow(cr, 2, 2, 116, 32, 10, 0.4);
    roundedRect(cr, 2, 0, 116, 36, 10);
    setColor(cr, kNavy);
    cairo_fill(cr);
    // The pointer starts at 35, one pixel inside the box that ends at 36, so no seam shows. Its
    // tip is at 60, the middle of the 120 wide strip, and touches the bottom edge at 44.
    cairo_move_to(cr, 52, 35);
    cairo_line_to(cr, 60, 44);
    cairo_line_to(cr, 68, 35);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void paintPlayerScreen(cairo_t* cr, int) {
    paintFelt(cr, 720, 1280);
    paintSheet(cr, 24, 196, 672, 320, 22);
    paintSheet(cr, 24, 584, 672, 230, 22);
    setColor(cr, kNavy, 0.14);
    // Divides the second sheet, which runs from 584 to 814, close to its middle, with 20 pixels
    // free at either side.
    cairo_rectangle(cr, 44, 701, 632, 1.5);
    cairo_fill(cr);
}

void paintInfoScreen(cairo_t* cr, int) {
    paintFelt(cr, 720, 1280);
    paintSheet(cr, 24, 140, 672, 130, 20);
}

// The dark panel under the two tables, with faint rulings between the rows.
void paintTables(cairo_t* cr, int) {
    roundedRect(cr, 0, 0, 688, 990, 20);
    setColor(cr, kDeep, 0.72);
    cairo_fill(cr);
    setColor(cr, kGold, 0.6);
    // The gold lines stand above the rows of the upper and the lower table.
    for (double y : {112.0, 446.0}) {
        cairo_rectangle(cr, 24, y, 640, 1.5);
        cairo_fill(cr);
    }
    setColor(cr, {1, 1, 1}, 0.06);
    // Shades every second row of the upper table: seven rows of 30 from 152 to 362. Text laid over
    // the panel has to keep this start and step to stay on its band.
    for (int r = 0; r < 7; r += 2) {
        cairo_rectangle(cr, 16, 152 + r * 30, 656, 30);
        cairo_fill(cr);
    }
    // The lower table has sixteen rows of 29, from 492 to 956, with the even ones shaded.
    for (int r = 0; r < 16; r += 2) {
        cairo_rectangle(cr, 16, 492 + r * 29, 656, 29);
        cairo_fill(cr);
    }
    setColor(cr, {1, 1, 1}, 0.18);
    // Divides the upper table alone into halves; 343 with a width of 1.5 straddles the panel's
    // middle at 344.
    cairo_rectangle(cr, 343, 120, 1.5, 220);
    cairo_fill(cr);
}

// A small score sheet with one column (type 1) or four (type 4).
void paintGameType(cairo_t* cr, int frame) {
    roundedRect(cr, 4, 2, 40, 44, 6);
    setColor(cr, kSheet);
    cairo_fill(cr);
    // Frame 1 is the sheet with four columns; frame 0 has one, twice as wide.
    const int cols = frame == 1 ? 4 : 1;
    const double w = frame == 1 ? 7 : 14;
    // Centres the columns with their gaps of 2 on x = 24. Four take 4 * 7 + 3 * 2 = 34 and start
    // at 7; one takes 14 and starts at 17.
    const double x0 = 24 - (cols * w + (cols - 1) * 2) / 2;
    setColor(cr, kNavy);
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < 6; ++r) {
            cairo_rectangle(cr, x0 + c * (w + 2), 7 + r * 6.2, w, 4);
            cairo_fill(cr);
        }
    }
}

void paintPodium(cairo_t* cr, double s) {
    paintRound(cr, s, kGold);
    setColor(cr, kNavy);
    // The steps are laid out on a 64 square and scaled to s. All three end at 46, so a change of
    // height must change the top as well.
    const double u = s / 64;
    cairo_rectangle(cr, 14 * u, 30 * u, 11 * u, 16 * u);
    cairo_rectangle(cr, 26.5 * u, 20 * u, 11 * u, 26 * u);
    cairo_rectangle(cr, 39 * u, 36 * u, 11 * u, 10 * u);
    cairo_fill(cr);
}

void paintCup(cairo_t* cr, double s) {
    paintRound(cr, s, rgb255(226, 234, 246));
    // Measured on a 48 square, unlike the podium's 64. The bowl is symmetrical about 24, and the
    // stem starts at 29, where the bowl ends.
    const double u = s / 48;
    setColor(cr, rgb255(196, 140, 20));
    cairo_move_to(cr, 14 * u, 12 * u);
    cairo_line_to(cr, 34 * u, 12 * u);
    cairo_curve_to(cr, 34 * u, 26 * u, 28 * u, 29 * u, 24 * u, 29 * u);
    cairo_curve_to(cr, 20 * u, 29 * u, 14 * u, 26 * u, 14 * u, 12 * u);
    cairo_fill(cr);
    cairo_rectangle(cr, 22 * u, 29 * u, 4 * u, 6 * u);
    cairo_rectangle(cr, 17 * u, 35 * u, 14 * u, 3.5 * u);
    cairo_fill(cr);
}

}  // namespace

// Unlike addHelp, this borrows no painter from other strips, so it does not depend on their having
// been added.
void addPlayer(Strips& strips) {
    // Six level colours and the two level 0 badges make eight frames; a seventh colour would have
    // to move those two and change the tests on 6.
    strips.add("spr_PlayerLevelFrame", {8, 68, 68, paintLevelFrame});
    // as wide as the name above them, short of the new-game controls beside
    // frames 1 and 2: the empty bar of a player without a number says where the block
    // leads, in English and in Slovenian
    strips.add("spr_ToolbarPlayerProgressBack",
               {3, 94, 20, [](cairo_t* cr, int f) {
                    paintTrough(cr, 94, 20, kDeep, 0.9);
                    // Frame 0 is the plain trough on which a fill can show; the other two carry
                    // the invitation, centred at 47, 10.
                    if (f == 0) return;
                    setColor(cr, rgb255(255, 214, 120));
                    centredText(cr, f == 1 ? "Register" : "Registracija", 47, 10, 14, true);
                }});
    // One frame for each entry of kLevel, as in the wider bar below.
    strips.add("spr_ToolbarPlayerProgress",
               {6, 94, 20, [](cairo_t* cr, int f) { paintFill(cr, 94, 20, f); }});
    strips.add("spr_PlayerProgressBack", {1, 352, 26, [](cairo_t* cr, int) {
                                              paintTrough(cr, 352, 26, rgb255(214, 220, 232), 1);
                                          }});
    strips.add("spr_PlayerProgress",
               {6, 352, 26, [](cairo_t* cr, int f) { paintFill(cr, 352, 26, f); }});
    strips.add("spr_PlayerXPStick", {1, 4, 62, [](cairo_t* cr, int) {
                                         cairo_rectangle(cr, 0, 0, 4, 62);
                                         setColor(cr, kNavy);
                                         cairo_fill(cr);
                                     }});
    strips.add("spr_PlayerXPLabel", {1, 120, 44, paintXpLabel});
    strips.add("spr_PlayerBack", {1, 80, 80, paintBack});
    strips.add("spr_PlayerInfo", {1, 64, 64, paintInfo});
    strips.add("spr_PlayerEdit", {1, 64, 64, paintEdit});
    strips.add("spr_PlayerBackground", {1, 720, 1280, paintPlayerScreen});
    strips.add("spr_InfoXPBackground", {1, 720, 1280, paintInfoScreen});
    strips.add("spr_InfoXPTables", {1, 688, 990, paintTables});
    strips.add("spr_InfoXPGameType", {2, 48, 48, paintGameType});
    strips.add("spr_InfoXPMonthly", {1, 64, 64, [](cairo_t* cr, int) { paintPodium(cr, 64); }});
    strips.add("spr_InfoXPEvent", {1, 48, 48, [](cairo_t* cr, int) { paintCup(cr, 48); }});
}

}  // namespace zubrel::art

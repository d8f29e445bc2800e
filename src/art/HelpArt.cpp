// The help screens: the felt, the column and row pictures cut from the game's table art,
// the explanation box and the worked examples drawn with the game's dice.
#include <cmath>
#include <functional>
#include <string>

#include "art/Art.h"
#include "art/GameArt.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

using Painter = std::function<void(cairo_t*, int)>;

// The row icon strips hold 6, 1, 2, 1, 5, 1 and 1 icons, 17 together. This count sizes the example
// table and sets the frame count of both row strips, so rowIcon, kExamples and counts must keep
// the same row order.
constexpr int kRows = 17;
// Must equal the step in paintRowIcon, or the shift in addHelp no longer brings the wanted icon
// into its tile.
constexpr double kRowStep = 64;  // the game's row icons stand one table row apart

// Gives back its own copy of the strip's painter, or an empty one when the name is not found, so
// callers test it before calling.
Painter painterOf(const Strips& strips, const std::string& name) {
    const StripDef* d = strips.find(name);
    return d ? d->paint : Painter{};
}

// Where row r's icon lies in the game's row-icon strips: the strip and the row inside it.
struct RowIcon {
    const char* strip;
    int inside;
};
// Rows 0 to 16 run down the table. Row 12, for example, gives the fifth strip and inside 2, the
// third icon in it.
RowIcon rowIcon(int r) {
    if (r <= 5) return {"spr_TableIconV01", r};
    if (r == 6) return {"spr_TableIconV02", 0};
    if (r <= 8) return {"spr_TableIconV03", r - 7};
    if (r == 9) return {"spr_TableIconV04", 0};
    if (r <= 14) return {"spr_TableIconV05", r - 10};
    if (r == 15) return {"spr_TableIconV06", 0};
    return {"spr_TableIconV07", 0};
}

// A tile behind a row or column picture, so the light icons read on the felt.
void tile(cairo_t* cr, double w, double h) {
    roundedRect(cr, 1, 1, w - 2, h - 2, 10);
    setColor(cr, {0, 0, 0}, 0.28);
    cairo_fill(cr);
}

// cx and cy are the die's centre. The shadow takes absolute coordinates, so it is drawn before the
// origin moves to the centre for paintDieFace.
void die(cairo_t* cr, double cx, double cy, double s, int colour, int face) {
    cairo_save(cr);
    softShadow(cr, cx - s / 2 + 2, cy - s / 2 + 3, s, s, s * 0.17, 0.35);
    cairo_translate(cr, cx, cy);
    paintDieFace(cr, s, diceColour(colour), face);
    cairo_restore(cr);
}

void cell(cairo_t* cr, double x, double y, const std::string& value, bool sum) {
    roundedRect(cr, x, y, 96, 64, 10);
    setColor(cr, sum ? rgb255(214, 226, 248) : kSheet);
    cairo_fill_preserve(cr);
    setColor(cr, kNavy, 0.9);
    cairo_set_line_width(cr, sum ? 3 : 1.5);
    cairo_stroke(cr);
    setColor(cr, kNavy);
    centredText(cr, value, x + 48, y + 32, 30, true);
}

// The dice or the cells of each row's worked example; 0 ends a row of dice.
struct Example {
    int dice[5];
    // Places left out of an initialiser are null, and the first null ends the list.
    const char* cells[6];
};
// Indexed by row. A leading 0 in dice makes paintExample draw the cells instead.
const Example kExamples[kRows] = {
    {{1, 1, 1, 1, 5}, {}},
    {{2, 2, 3, 5, 6}, {}},
    {{3, 3, 3, 3, 6}, {}},
    {{4, 4, 4, 1, 2}, {}},
    {{5, 5, 5, 2, 6}, {}},
    {{6, 6, 6, 6, 3}, {}},
    {{0}, {"3", "6", "9", "12", "15", "18"}},
    {{5, 6, 6, 4, 5}, {}},
    {{1, 2, 2, 1, 1}, {}},
    {{0}, {"3", "26", "9"}},
    {{5, 5, 5, 2, 3}, {}},
    {{1, 2, 3, 4, 5}, {}},
    {{5, 5, 5, 2, 2}, {}},
    {{4, 4, 4, 4, 1}, {}},
    {{6, 6, 6, 6, 6}, {}},
    {{0}, {"19", "40", "52", "64", "80"}},
    {{0}, {"98", "48", "247"}},
};

// Which dice of the example count: they stand in colour, the rest pale.
bool counts(int row, const int* dice, int k) {
    // Row 0 shows 1 1 1 1 5: the four ones match row + 1 and the 5 goes pale. Rows 10 and 13
    // compare with the first die, so their examples must begin with a die that counts.
    const int f = dice[k];
    if (row <= 5) return f == row + 1;
    if (row == 10 || row == 13) return f == dice[0];
    return true;
}

void paintExample(cairo_t* cr, int frame) {
    const Example& e = kExamples[frame];
    if (e.dice[0] != 0) {
        for (int k = 0; k < 5; ++k) {
            // Centres run from 60 to 540, so the last die ends at 582 of the 640.
            die(cr, 60 + k * 120, 50, 84, counts(frame, e.dice, k) ? 6 : 1, e.dice[k]);
        }
        return;
    }
    // Row 6 fills all six places and has no null at its end, so the count needs the bound of 6 as
    // well.
    int n = 0;
    while (n < 6 && e.cells[n]) ++n;
    // Cells are 96 wide with gaps of 10; a sixth starts at 534 and ends at 630.
    for (int k = 0; k < n; ++k) cell(cr, 4 + k * 106, 18, e.cells[k], false);
}

}  // namespace

// Looks up painters by name as it runs, so the table heads, row icons and roll buttons must
// already be in strips. Any added later are missed, and their pictures stay empty.
void addHelp(Strips& strips) {
    strips.add("spr_HelpBackground",
               {1, 720, 1280, [](cairo_t* cr, int) { paintFelt(cr, 720, 1280); }});
    Painter heads[4];
    for (int c = 0; c < 4; ++c)
        heads[c] = painterOf(strips, "spr_TableIconH0" + std::to_string(c + 1));
    // The lambda captures the array by value, because the local one is gone once addHelp returns.
    // Frame 1 is the head's light ink version.
    strips.add("spr_HelpTableColumns", {4, 120, 54, [heads](cairo_t* cr, int f) {
                                            if (heads[f]) heads[f](cr, 1);
                                        }});
    // Rows of one strip hold the same painter: rows 0 to 5 all draw the whole strip of six dice.
    Painter rows[kRows];
    for (int r = 0; r < kRows; ++r) rows[r] = painterOf(strips, rowIcon(r).strip);
    strips.add("spr_HelpTableRows", {kRows, 60, 60, [rows](cairo_t* cr, int f) {
                                         tile(cr, 60, 60);
                                         if (!rows[f]) return;
                                         cairo_save(cr);
                                         // The painter draws every icon of its strip, so the clip
                                         // keeps the neighbours out. Row 12 shifts by 2 - 128 =
                                         // -126, which brings its icon's middle from 156 to 30,
                                         // the middle of the tile.
                                         cairo_rectangle(cr, 0, 0, 60, 60);
                                         cairo_clip(cr);
                                         // the icon's ink, 6 to 42, in the middle
                                         cairo_translate(cr, 6, 2 - kRowStep * rowIcon(f).inside);
                                         rows[f](cr, 1);
                                         cairo_restore(cr);
                                     }});
    strips.add("spr_HelpTableRowsExample", {kRows, 640, 104, paintExample});
    strips.add("spr_HelpBox", {1, 664, 180, [](cairo_t* cr, int) {
                                   roundedRect(cr, 0, 0, 664, 180, 8);
                                   setColor(cr, rgb255(10, 30, 22), 0.55);
                                   cairo_fill_preserve(cr);
                                   setColor(cr, kGold, 0.5);
                                   cairo_set_line_width(cr, 2);
                                   cairo_stroke(cr);
                               }});
    strips.add("spr_HelpDiceRow", {1, 600, 120, [](cairo_t* cr, int) {
                                       const int faces[5] = {6, 3, 5, 1, 4};
                                       for (int k = 0; k < 5; ++k) {
                                           // The step of 5 modulo 12 gives colours 1, 6, 11, 4 and
                                           // 9, all different.
                                           die(cr, 60 + k * 120, 60, 90, 1 + (k * 5) % 12,
                                               faces[k]);
                                       }
                                   }});
    Painter looks[3];
    for (int l = 0; l < 3; ++l)
        looks[l] = painterOf(strips, "spr_ButtonRoll_" + std::to_string(l + 1));
    strips.add("spr_HelpRolls", {1, 500, 100, [looks](cairo_t* cr, int) {
                                     for (int l = 0; l < 3; ++l) {
                                         // Saved and restored for each button, or the shifts and
                                         // scales would pile up.
                                         cairo_save(cr);
                                         // Moving before scaling keeps the buttons 170 apart; the
                                         // other way round they would stand 153 apart.
                                         cairo_translate(cr, l * 170, 0);
                                         cairo_scale(cr, 0.9, 0.9);
                                         if (looks[l]) looks[l](cr, 0);
                                         cairo_restore(cr);
                                     }
                                 }});
    // One field of a column in entry order: its number or mark is written on it.
    strips.add("spr_HelpOrderCell", {1, 64, 30, [](cairo_t* cr, int) {
                                         // The inset of 1 leaves room for the outer half of the
                                         // 1.5 wide outline.
                                         roundedRect(cr, 1, 1, 62, 28, 7);
                                         setColor(cr, kSheet);
                                         cairo_fill_preserve(cr);
                                         setColor(cr, kNavy, 0.6);
                                         cairo_set_line_width(cr, 1.5);
                                         cairo_stroke(cr);
                                     }});
    strips.add("spr_HelpArrow", {1, 60, 40, [](cairo_t* cr, int) {
                                     setColor(cr, kGold);
                                     cairo_set_line_width(cr, 5);
                                     cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                     cairo_move_to(cr, 6, 20);
                                     cairo_line_to(cr, 50, 20);
                                     // Starts a separate line for the head, so nothing joins it to
                                     // the shaft, and one stroke draws both.
                                     cairo_move_to(cr, 38, 8);
                                     cairo_line_to(cr, 52, 20);
                                     cairo_line_to(cr, 38, 32);
                                     cairo_stroke(cr);
                                 }});
}

}  // namespace zubrel::art

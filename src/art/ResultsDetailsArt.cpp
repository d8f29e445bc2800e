// The result details screen: the record's card, the sheet of the stored table, its row and
// column icons, its cells and the stepping buttons.
#include <cmath>
#include <functional>
#include <string>

#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

// Rows repeat every 54 px while a cell is 50 px tall, which leaves 4 px between rows for the
// rulings. The cell and row icon strips below write 50 as a literal, so change those together with
// kCellH.
constexpr double kRowStep = 54, kCellH = 50;
const Rgb kCellFace{0.97, 0.98, 1.0}, kSumFace{0.84, 0.89, 0.97};

// The light box goes on last, over the gradient. It ends at x 676, 10 px inside the card's right
// edge at 686.
void paintCard(cairo_t* cr, int) {
    softShadow(cr, 2, 4, 684, 94, 16, 0.4);
    roundedRect(cr, 2, 2, 684, 94, 16);
    verticalGradient(cr, 2, 2, 684, 94, rgb255(32, 46, 78), rgb255(22, 32, 58));
    roundedRect(cr, 524, 12, 152, 72, 14);
    setColor(cr, kSheet);
    cairo_fill(cr);
}

// The rulings under the cells: a line between rows, a stronger one under each section.
void paintRuling(cairo_t* cr, double w) {
    // Rows 0 to 16 match the 17 frames of the row icon strip. The last row starts at 4 + 54 * 16 =
    // 868 and its ruling ends at 868 + 51.5 + 2 = 921.5, just inside the 922 px picture, so one
    // more row needs a taller strip.
    for (int r = 0; r <= 16; ++r) {
        // These are the rows whose icon is a sum sign in paintRowIcon. Moving a sum row means
        // changing both places.
        const bool section = r == 6 || r == 9 || r == 15 || r == 16;
        const double y = 4 + kRowStep * r;
        if (section) {
            // The tint reaches from y - 2 to y + 52 and so overlaps the ruling at y + 51.5. It is
            // painted first to keep the ruling on top.
            roundedRect(cr, 6, y - 2, w - 12, kCellH + 4, 8);
            setColor(cr, kNavy, 0.06);
            cairo_fill(cr);
        }
        setColor(cr, kNavy, section ? 0.35 : 0.12);
        cairo_rectangle(cr, 10, y + kCellH + 1.5, w - 20, section ? 2 : 1);
        cairo_fill(cr);
    }
}

void paintCell(cairo_t* cr, int frame) {
    roundedRect(cr, 2, 2, 76, kCellH - 4, 9);
    setColor(cr, frame == 1 ? kSumFace : kCellFace);
    // The outline is kept for the stroke. Frame 1's 3 px line reaches 1.5 px outside the shape, to
    // 0.5 and 79.5 across, so it is not cut at the picture's edge.
    cairo_fill_preserve(cr);
    setColor(cr, kNavy, frame == 1 ? 0.9 : 0.5);
    cairo_set_line_width(cr, frame == 1 ? 3 : 1.6);
    cairo_stroke(cr);
}

// Draws from y0 to the tip at y1 with the colour, width and caps already set by the caller. The
// sign d turns the head: from 41 to 9 it is -1, so the wings sit at 9 + 8 = 17, behind the tip.
void arrow(cairo_t* cr, double cx, double y0, double y1) {
    const double d = y1 > y0 ? 1 : -1;
    cairo_move_to(cr, cx, y0);
    cairo_line_to(cr, cx, y1);
    cairo_move_to(cr, cx - 7, y1 - d * 8);
    cairo_line_to(cr, cx, y1);
    cairo_line_to(cr, cx + 7, y1 - d * 8);
    cairo_stroke(cr);
}

// Column heads: Down, Optional (either way), Up, Mark.
void pips(cairo_t* cr, double cx, double cy, double s, int face) {
    roundedRect(cr, cx - s / 2, cy - s / 2, s, s, s * 0.2);
    setColor(cr, kSheet);
    cairo_fill_preserve(cr);
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double o = s * 0.27, r = s * 0.09;
    auto pip = [&](double x, double y) {
        cairo_arc(cr, cx + x, cy + y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    };
    // The pips add up by rule instead of by table: odd faces get the centre, 2 and up one
    // diagonal, 4 and up the other, and 6 the middle pair. Face 5 is therefore 1 + 2 + 2.
    if (face % 2 == 1) pip(0, 0);
    if (face >= 2) {
        pip(-o, -o);
        pip(o, o);
    }
    if (face >= 4) {
        pip(o, -o);
        pip(-o, o);
    }
    if (face == 6) {
        pip(-o, 0);
        pip(o, 0);
    }
}

// Row labels: the six faces, the sums, maximum and minimum, and the combinations.
void paintRowIcon(cairo_t* cr, int row) {
    // The middle of a 56 by 50 frame; the icons are laid out around it.
    const double cx = 28, cy = kCellH / 2;
    // Common pen for the arrows and the solid shapes. pips sets its own width and colours, and row
    // 14 replaces the colour.
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto sum = [&](const char* mark) {
        // The two bytes are the UTF-8 form of the Greek capital sigma. It is shifted left to leave
        // room for the small mark at its lower right.
        centredText(cr, "\xCE\xA3", cx - 6, cy, 26, true);
        centredText(cr, mark, cx + 13, cy + 7, 13, true);
    };
    auto dice = [&](int n, double size) {
        for (int d = 0; d < n; ++d) {
            // Centres n squares on cx with 2 px between them. For n = 4 and size 9 the centres lie
            // at -16.5, -5.5, 5.5 and 16.5 from cx; dividing by 2.0 keeps the half steps that an
            // even n needs.
            roundedRect(cr, cx + (d - (n - 1) / 2.0) * (size + 2) - size / 2, cy - size / 2, size,
                        size, 2);
            cairo_fill(cr);
        }
    };
    switch (row) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            pips(cr, cx, cy, 36, row + 1);
            break;
        case 6:
            sum("1");
            break;
        case 7:
            arrow(cr, cx, cy + 16, cy - 16);
            break;
        case 8:
            arrow(cr, cx, cy - 16, cy + 16);
            break;
        case 9:
            sum("2");
            break;
        case 10:
            dice(3, 11);
            break;
        case 11:
            // Each bar starts 6 px higher and is 6 px taller than the one before, so all five end
            // on the same line at cy + 16.
            for (int s = 0; s < 5; ++s)
                cairo_rectangle(cr, 7 + s * 9, cy + 12 - s * 6, 7, 4 + s * 6);
            cairo_fill(cr);
            break;
        case 12:
            // Three squares above two, filled by a single call. This relies on roundedRect adding
            // to the current path without clearing it.
            for (int d = 0; d < 3; ++d) roundedRect(cr, 10 + d * 13, cy - 14, 10, 10, 2);
            for (int d = 0; d < 2; ++d) roundedRect(cr, 16 + d * 13, cy + 3, 10, 10, 2);
            cairo_fill(cr);
            break;
        case 13:
            dice(4, 9);
            break;
        case 14:
            setColor(cr, rgb255(214, 146, 20));
            cairo_move_to(cr, 8, cy + 12);
            cairo_line_to(cr, 8, cy - 10);
            cairo_line_to(cr, 18, cy);
            cairo_line_to(cr, 28, cy - 14);
            cairo_line_to(cr, 38, cy);
            cairo_line_to(cr, 48, cy - 10);
            cairo_line_to(cr, 48, cy + 12);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case 15:
            sum("3");
            break;
        // Row 16 lands here and gets the larger sign without a mark.
        default:
            centredText(cr, "\xCE\xA3", cx, cy, 34, true);
            break;
    }
}

// Stepping buttons: first, previous, next, last; frame 1 when there is nowhere to go.
void paintStep(cairo_t* cr, int kind, int frame) {
    paintButton(cr, 80, 72, kGreenButton, frame == 0);
    setColor(cr, frame == 0 ? kSheet : Rgb{0.82, 0.83, 0.84});
    // Kinds 0 and 1 point left, 2 and 3 right, so the order of the steps array in
    // addResultsDetails has to stay as it is.
    const bool left = kind < 2;
    const double d = left ? -1 : 1;
    const double cy = 32;
    auto tri = [&](double cx) {
        cairo_move_to(cr, cx - d * 10, cy - 13);
        cairo_line_to(cr, cx + d * 10, cy);
        cairo_line_to(cr, cx - d * 10, cy + 13);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    const bool end = kind == 0 || kind == 3;
    // First and last move the triangle 4 px back to make room for the bar. For kind 0 the centre
    // is 44 and the tip 34, clear of the bar at 22 to 27.
    tri(end ? 40 - d * 4 : 40);
    if (end) {
        cairo_rectangle(cr, left ? 22 : 52, cy - 13, 5, 26);
        cairo_fill(cr);
    }
}

}  // namespace

// Call this after the strips spr_TableIconH01 to spr_TableIconH04 are added, because their
// painters are looked up here and not at paint time.
void addResultsDetails(Strips& strips) {
    strips.add("spr_ResultsDetailsBackground",
               {1, 720, 1280, [](cairo_t* cr, int) { paintFelt(cr, 720, 1280); }});
    strips.add("spr_ResultsDetailsCard", {1, 688, 100, paintCard});
    // The name suffix follows the width: 688 gives 4 and 420 gives 1. The sheet is 988 px tall in
    // a 994 px picture, which leaves 6 px below it for the shadow.
    for (int w : {688, 420}) {
        const std::string n = w == 688 ? "4" : "1";
        strips.add("spr_ResultsDetailsPaper" + n,
                   {1, w, 994, [w](cairo_t* cr, int) { paintSheet(cr, 0, 0, w, 988, 18); }});
        strips.add("spr_ResultsDetailsTable" + n,
                   {1, w, 922, [w](cairo_t* cr, int) { paintRuling(cr, w); }});
    }
    strips.add("spr_ButtonRD", {2, 80, 50, paintCell});
    // The column heads are the game table's own, in its light look, so that a stored game
    // reads as the table it was played on.
    std::function<void(cairo_t*, int)> heads[4];
    for (int c = 0; c < 4; ++c) {
        if (const StripDef* d = strips.find("spr_TableIconH0" + std::to_string(c + 1))) {
            heads[c] = d->paint;
        }
    }
    // The lambda holds its own copies of the four painters, as the local array ends with this
    // function. A head that was not found leaves its frame blank, since calling an empty
    // std::function would throw.
    strips.add("spr_TableIconRDH", {4, 116, 48, [heads](cairo_t* cr, int f) {
                                        if (!heads[f]) return;
                                        cairo_translate(cr, -2, -3);
                                        // The frame number has already picked the painter, so the
                                        // painter itself is asked for frame 0.
                                        heads[f](cr, 0);
                                    }});
    strips.add("spr_TableIconRDV", {17, 56, 50, [](cairo_t* cr, int f) { paintRowIcon(cr, f); }});
    const char* steps[4] = {"First", "Prev", "Next", "Last"};
    for (int k = 0; k < 4; ++k) {
        strips.add(std::string("spr_ResultsDetails") + steps[k],
                   {2, 80, 72, [k](cairo_t* cr, int f) { paintStep(cr, k, f); }});
    }
}

}  // namespace zubrel::art

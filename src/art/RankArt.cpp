// The rank screen's details panel: its card, the year bars, month labels and place cells.
#include <cmath>
#include <string>

#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

const Rgb kCard{0.09, 0.13, 0.23};
const Rgb kMonthCounted = rgb255(40, 60, 120), kMonthOpen = rgb255(96, 104, 120);

// Frame 0 opens below the row (a notch at the top), frame 1 above it (notch at the bottom).
void paintBack(cairo_t* cr, int frame) {
    const double top = frame == 0 ? 8 : 16;
    softShadow(cr, 6, top + 2, 708, 238, 16, 0.5);
    roundedRect(cr, 6, top, 708, 236, 16);
    verticalGradient(cr, 6, top, 708, 236, rgb255(36, 52, 88), kCard);
    setColor(cr, kSheet, 0.8);
    cairo_set_line_width(cr, 2);
    roundedRect(cr, 7, top + 1, 706, 234, 15);
    cairo_stroke(cr);
}

void paintYear(cairo_t* cr, double w) {
    roundedRect(cr, 2, 2, w - 4, 26, 10);
    setColor(cr, rgb255(60, 86, 150));
    cairo_fill(cr);
}

void paintMonth(cairo_t* cr, int frame) {
    roundedRect(cr, 3, 2, 44, 26, 8);
    setColor(cr, frame == 0 ? kMonthCounted : kMonthOpen);
    cairo_fill(cr);
}

// Medals 1 to 3, a disc for any other place, and a faint blank for a month not counted.
void paintCell(cairo_t* cr, int frame) {
    const Rgb faces[4] = {rgb255(246, 200, 66), rgb255(210, 214, 222), rgb255(214, 146, 92),
                          rgb255(60, 86, 150)};
    if (frame == 4) {
        cairo_arc(cr, 25, 23, 19, 0, 2 * M_PI);
        setColor(cr, {1, 1, 1}, 0.12);
        cairo_fill(cr);
        return;
    }
    cairo_arc(cr, 25, 23, 19, 0, 2 * M_PI);
    setColor(cr, faces[frame]);
    cairo_fill(cr);
    if (frame < 3) {
        // dark enough to read at 4.5:1 on the bronze, the darkest of the three
        setColor(cr, {0, 0, 0}, 0.82);
        centredText(cr, std::to_string(frame + 1), 25, 23, 18, true);
    }
}

}  // namespace

void addRank(Strips& strips) {
    strips.add("spr_RankDetailsBack", {2, 720, 266, paintBack});
    for (int months = 1; months <= 12; ++months) {
        const int w = 55 * months;
        strips.add("spr_RankDetailsYear" + std::to_string(months),
                   {1, w, 30, [w](cairo_t* cr, int) { paintYear(cr, w); }});
    }
    strips.add("spr_RankDetailsMonth", {2, 50, 30, paintMonth});
    strips.add("spr_RankDetailsPlace", {5, 50, 46, paintCell});
    strips.add("spr_RankLegendChip", {1, 52, 30, [](cairo_t* cr, int) {
                                          roundedRect(cr, 1, 1, 50, 28, 9);
                                          setColor(cr, kSheet);
                                          cairo_fill(cr);
                                      }});
}

}  // namespace zubrel::art

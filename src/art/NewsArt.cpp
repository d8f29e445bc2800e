// The messages screen and the game toolbar's news marker.
#include <cmath>

#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

const Rgb kMarker = rgb255(214, 48, 48);

void paintMessagesScreen(cairo_t* cr, int) {
    paintFelt(cr, 720, 1280);
    paintSheet(cr, 24, 150, 672, 980, 22);
    // a faint rule under the date and title
    setColor(cr, kNavy, 0.18);
    cairo_rectangle(cr, 52, 290, 616, 1.5);
    cairo_fill(cr);
}

// A round marker with an exclamation mark: there is news the player has not opened.
void paintMarker(cairo_t* cr, int) {
    cairo_arc(cr, 14, 15, 12, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, 14, 14, 12, 0, 2 * M_PI);
    setColor(cr, kMarker);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, 12.5, 6, 3, 10, 1.5);
    cairo_fill(cr);
    cairo_arc(cr, 14, 20, 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Frame 0 enabled, frame 1 greyed: there is no message further that way.
void paintArrow(cairo_t* cr, int frame, bool next) {
    const bool enabled = frame == 0;
    paintButton(cr, 80, 80, enabled ? kGreenButton : rgb255(150, 156, 150), enabled);
    const double dir = next ? 1 : -1;
    cairo_move_to(cr, 40 - 10 * dir, 24);
    cairo_line_to(cr, 40 + 12 * dir, 40);
    cairo_line_to(cr, 40 - 10 * dir, 56);
    setColor(cr, {1, 1, 1}, enabled ? 1 : 0.6);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void addNews(Strips& strips) {
    strips.add("spr_MessagesBackground", {1, 720, 1280, paintMessagesScreen});
    strips.add("spr_ToolbarMessageS", {1, 28, 28, paintMarker});
    strips.add("spr_ToolbarMessagesNext",
               {2, 80, 80, [](cairo_t* cr, int f) { paintArrow(cr, f, true); }});
    strips.add("spr_ToolbarMessagesPrev",
               {2, 80, 80, [](cairo_t* cr, int f) { paintArrow(cr, f, false); }});
}

}  // namespace zubrel::art

/*
 * Turns shapes, colours and text into Cairo calls on the caller's context. roundedRect only lays
 * out a path, which the caller then fills, strokes or clips, while softShadow, verticalGradient
 * and centredText paint at once. All of them share the context's current path and source, so a
 * path left over from earlier drawing affects what comes next, above all in verticalGradient.
 */
#include "art/Paint.h"

#include <cmath>

namespace zubrel::art {

void setColor(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so that the corner arcs cannot overlap: 94 by 20
    // allows at most 10.
    r = std::min(r, std::min(w, h) / 2);
    // Starts apart from any current point, which the first arc would otherwise join with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double strength) {
    // Goes from the widest layer, 9 pixels larger, to the narrowest, 1.5 larger, so the overlap is
    // darkest near the shape.
    for (int i = 6; i >= 1; --i) {
        const double grow = i * 1.5;
        roundedRect(cr, x - grow / 2, y - grow / 2 + i * 0.8, w + grow, h + grow, r + grow / 2);
        cairo_set_source_rgba(cr, 0, 0, 0, strength / 6.0);
        cairo_fill(cr);
    }
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom,
                      double a) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a);
    // A shape laid out just before (a rounded rectangle) is what takes the gradient; added
    // to it, the rectangle would fill the shape's corners as well.
    if (!cairo_has_current_point(cr)) cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                 bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Taking off the bearings centres the visible ink rather than the text's origin and baseline.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr, text.c_str());
}

}  // namespace zubrel::art

#include "art/ShellPaint.h"

#include <cmath>

namespace zubrel::art {

void paintFelt(cairo_t* cr, double w, double h) {
    verticalGradient(cr, 0, 0, w, h, kFeltTop, kFeltBottom);
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(w / 2, h * 0.4, 40, w / 2, h * 0.4, h * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void paintSheet(cairo_t* cr, double x, double y, double w, double h, double r) {
    softShadow(cr, x, y + 4, w, h, r, 0.45);
    roundedRect(cr, x, y, w, h, r);
    setColor(cr, kSheet);
    cairo_fill(cr);
}

void paintButton(cairo_t* cr, double w, double h, Rgb body, bool enabled) {
    const Rgb b = enabled ? body : Rgb{0.55, 0.57, 0.56};
    softShadow(cr, 6, 8, w - 12, h - 14, h * 0.25, enabled ? 0.5 : 0.25);
    roundedRect(cr, 4, 4, w - 8, h - 12, (h - 12) * 0.3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, h - 8);
    cairo_pattern_add_color_stop_rgb(p, 0, std::min(1.0, b.r + 0.12), std::min(1.0, b.g + 0.12),
                                     std::min(1.0, b.b + 0.12));
    cairo_pattern_add_color_stop_rgb(p, 1, b.r * 0.82, b.g * 0.82, b.b * 0.82);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void paintGlyph(cairo_t* cr, Glyph g, double w, double h, Rgb ink) {
    const double s = std::min(w, h);
    const double cx = w / 2, cy = h / 2;
    setColor(cr, ink);
    cairo_set_line_width(cr, s * 0.085);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto person = [&](double px, double py, double k) {
        cairo_arc(cr, px, py - s * 0.16 * k, s * 0.13 * k, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, px, py + s * 0.26 * k, s * 0.24 * k, M_PI, 2 * M_PI);
        cairo_stroke(cr);
    };
    switch (g) {
        case Glyph::Menu:
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, cx - s * 0.3, cy + i * s * 0.2);
                cairo_line_to(cr, cx + s * 0.3, cy + i * s * 0.2);
            }
            cairo_stroke(cr);
            break;
        case Glyph::Results:
        case Glyph::Trophy: {
            const double base = cy + s * 0.3;
            const double bw = s * 0.18;
            const double heights[3] = {0.35, 0.55, 0.25};
            for (int i = 0; i < 3; ++i) {
                const double x = cx - s * 0.3 + i * (bw + s * 0.03);
                roundedRect(cr, x, base - s * heights[i], bw, s * heights[i], s * 0.03);
                cairo_fill(cr);
            }
            break;
        }
        case Glyph::Messages:
            roundedRect(cr, cx - s * 0.32, cy - s * 0.22, s * 0.64, s * 0.44, s * 0.05);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - s * 0.30, cy - s * 0.18);
            cairo_line_to(cr, cx, cy + s * 0.04);
            cairo_line_to(cr, cx + s * 0.30, cy - s * 0.18);
            cairo_stroke(cr);
            break;
        case Glyph::Settings:
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                cairo_move_to(cr, cx + std::cos(a) * s * 0.22, cy + std::sin(a) * s * 0.22);
                cairo_line_to(cr, cx + std::cos(a) * s * 0.34, cy + std::sin(a) * s * 0.34);
            }
            cairo_stroke(cr);
            cairo_arc(cr, cx, cy, s * 0.22, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_arc(cr, cx, cy, s * 0.08, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case Glyph::Help:
            cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * M_PI);
            cairo_stroke(cr);
            cairo_arc(cr, cx, cy - s * 0.08, s * 0.12, M_PI * 1.1, M_PI * 2.35);
            cairo_line_to(cr, cx, cy + s * 0.1);
            cairo_stroke(cr);
            cairo_arc(cr, cx, cy + s * 0.21, s * 0.04, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        case Glyph::Duel:
            // two dice facing each other, one a little higher
            for (int side = -1; side <= 1; side += 2) {
                const double dx = cx + side * s * 0.2, dy = cy - side * s * 0.08;
                const double h = s * 0.3;
                cairo_save(cr);
                cairo_translate(cr, dx, dy);
                cairo_rotate(cr, side * 0.25);
                cairo_rectangle(cr, -h / 2, -h / 2, h, h);
                cairo_stroke(cr);
                for (int k = -1; k <= 1; k += 2) {
                    cairo_arc(cr, k * h * 0.22, k * h * 0.22, s * 0.035, 0, 2 * M_PI);
                    cairo_fill(cr);
                }
                cairo_restore(cr);
            }
            break;
        case Glyph::Exit:
            cairo_arc(cr, cx, cy + s * 0.03, s * 0.3, -M_PI * 0.3, M_PI * 1.3);
            cairo_stroke(cr);
            cairo_move_to(cr, cx, cy - s * 0.36);
            cairo_line_to(cr, cx, cy);
            cairo_stroke(cr);
            break;
        case Glyph::Login:
            person(cx - s * 0.1, cy, 1);
            cairo_move_to(cr, cx + s * 0.18, cy);
            cairo_line_to(cr, cx + s * 0.42, cy);
            cairo_move_to(cr, cx + s * 0.32, cy - s * 0.1);
            cairo_line_to(cr, cx + s * 0.42, cy);
            cairo_line_to(cr, cx + s * 0.32, cy + s * 0.1);
            cairo_stroke(cr);
            break;
        case Glyph::Register:
            person(cx - s * 0.1, cy, 1);
            cairo_move_to(cr, cx + s * 0.22, cy);
            cairo_line_to(cr, cx + s * 0.42, cy);
            cairo_move_to(cr, cx + s * 0.32, cy - s * 0.1);
            cairo_line_to(cr, cx + s * 0.32, cy + s * 0.1);
            cairo_stroke(cr);
            break;
    }
}

void paintBackButton(cairo_t* cr) {
    cairo_arc(cr, 32, 34, 29, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
    setColor(cr, rgb255(52, 70, 110));
    cairo_fill(cr);
    setColor(cr, kSheet);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 45, 32);
    cairo_line_to(cr, 20, 32);
    cairo_move_to(cr, 30, 21);
    cairo_line_to(cr, 19, 32);
    cairo_line_to(cr, 30, 43);
    cairo_stroke(cr);
}

void paintPlaceDisc(cairo_t* cr, int frame) {
    const Rgb faces[4] = {rgb255(246, 200, 66), rgb255(210, 214, 222), rgb255(214, 146, 92),
                          kSheet};
    cairo_arc(cr, 23, 24, 21, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, 23, 23, 21, 0, 2 * M_PI);
    setColor(cr, faces[frame]);
    cairo_fill_preserve(cr);
}

}  // namespace zubrel::art

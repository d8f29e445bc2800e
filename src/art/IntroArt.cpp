#include <cmath>

#include "art/Art.h"
#include "art/Paint.h"

namespace zubrel::art {
namespace {

void pip(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// One die turned by angle around its centre, lit from the top left, its shadow drop
// pixels lower; face 5 or 3.
void die(cairo_t* cr, double cx, double cy, double size, double angle, double drop, Rgb body,
         int face) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    softShadow(cr, -size / 2, -size / 2 + drop, size, size, size * 0.18, 0.5);
    roundedRect(cr, -size / 2, -size / 2, size, size, size * 0.18);
    cairo_pattern_t* p = cairo_pattern_create_linear(-size / 2, -size / 2, size / 2, size / 2);
    cairo_pattern_add_color_stop_rgb(p, 0, std::min(1.0, body.r + 0.15),
                                     std::min(1.0, body.g + 0.15), std::min(1.0, body.b + 0.15));
    cairo_pattern_add_color_stop_rgb(p, 1, body.r * 0.8, body.g * 0.8, body.b * 0.8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    const double o = size * 0.26, r = size * 0.085;
    pip(cr, -o, -o, r);
    pip(cr, o, o, r);
    pip(cr, 0, 0, r);
    if (face == 5) {
        pip(cr, o, -o, r);
        pip(cr, -o, o, r);
    }
    cairo_restore(cr);
}

const Rgb kIvory = rgb255(246, 244, 236);
const Rgb kRed = rgb255(226, 84, 64);

// A die leaning on another over the name: the first thing a player sees.
void paintIntro(cairo_t* cr, int) {
    const double W = 720, H = 1280;
    verticalGradient(cr, 0, 0, W, H, rgb255(28, 62, 94), rgb255(12, 28, 44));
    // felt table glow
    cairo_pattern_t* glow = cairo_pattern_create_radial(W / 2, 560, 40, W / 2, 560, 520);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);

    die(cr, 290, 520, 230, -0.22, 10, kIvory, 5);
    die(cr, 450, 600, 190, 0.32, 10, kRed, 3);

    cairo_set_source_rgb(cr, 0.98, 0.96, 0.90);
    centredText(cr, "Zubrel", W / 2, 860, 120, true);
    // the tagline under the name is the intro control's text, in the player's language
}

}  // namespace

void paintAppIcon(cairo_t* cr, int size) {
    // Drawn on a 256 square; below 32 pixels one die alone, so that it stays readable.
    cairo_save(cr);
    cairo_scale(cr, size / 256.0, size / 256.0);
    if (size < 32) {
        die(cr, 128, 120, 224, 0, 8, kIvory, 5);
    } else {
        roundedRect(cr, 8, 8, 240, 240, 52);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        verticalGradient(cr, 8, 8, 240, 240, rgb255(40, 84, 124), rgb255(12, 28, 44));
        cairo_restore(cr);
        cairo_new_path(cr);
        die(cr, 104, 112, 124, -0.22, 6, kIvory, 5);
        die(cr, 164, 158, 104, 0.32, 6, kRed, 3);
    }
    cairo_restore(cr);
}

void addIntro(Strips& strips) {
    strips.add("spr_IntroIcon", {1, 720, 1280, paintIntro});
}

}  // namespace zubrel::art

// The welcome screen: the table, the sheet of account rows, the play button and a die.
#include <cmath>

#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

void paintWelcome(cairo_t* cr, int) {
    paintFelt(cr, 720, 1280);
    paintSheet(cr, 56, 680, 608, 540, 22);
    // the rulings of a score sheet between the rows
    setColor(cr, kNavy, 0.14);
    for (double y : {796.0, 860.0, 974.0, 1084.0}) {
        cairo_rectangle(cr, 84, y, 552, 1.5);
        cairo_fill(cr);
    }
}

void paintPlay(cairo_t* cr, int frame) {
    paintButton(cr, 400, 140, rgb255(214, 92, 52), true);
    cairo_set_source_rgb(cr, 1, 1, 1);
    centredText(cr, frame == 0 ? "IGRAJ" : "PLAY", 200, 64, 54, true);
}

void pip(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A die turning over: the face changes every few frames while it rocks.
void paintDie(cairo_t* cr, int frame) {
    const double a = std::sin(frame * M_PI / 4) * 0.25;
    cairo_translate(cr, 60, 60);
    cairo_rotate(cr, a);
    softShadow(cr, -40, -34, 80, 80, 16, 0.5);
    roundedRect(cr, -40, -40, 80, 80, 16);
    setColor(cr, kSheet);
    cairo_fill(cr);
    setColor(cr, kNavy);
    const int face = 1 + frame % 6;
    const double o = 21, r = 7;
    if (face % 2 == 1) pip(cr, 0, 0, r);
    if (face >= 2) {
        pip(cr, -o, -o, r);
        pip(cr, o, o, r);
    }
    if (face >= 4) {
        pip(cr, o, -o, r);
        pip(cr, -o, o, r);
    }
    if (face == 6) {
        pip(cr, -o, 0, r);
        pip(cr, o, 0, r);
    }
}

}  // namespace

void addWelcome(Strips& strips) {
    strips.add("spr_WelcomeBackground", {1, 720, 1280, paintWelcome});
    strips.add("spr_WelcomePlay", {2, 400, 140, paintPlay});
    strips.add("spr_WelcomeDice", {6, 120, 120, paintDie});
    const struct {
        const char* name;
        Glyph glyph;
    } icons[] = {{"spr_IconLogin", Glyph::Login},
                 {"spr_IconRegister", Glyph::Register},
                 {"spr_IconSettings", Glyph::Settings},
                 {"spr_IconHelp", Glyph::Help}};
    for (const auto& i : icons) {
        const Glyph g = i.glyph;
        strips.add(i.name, {1, 88, 88, [g](cairo_t* cr, int) {
                                cairo_arc(cr, 44, 44, 40, 0, 2 * M_PI);
                                setColor(cr, rgb255(226, 234, 246));
                                cairo_fill(cr);
                                cairo_translate(cr, 14, 14);
                                paintGlyph(cr, g, 60, 60, kNavy);
                            }});
    }
}

}  // namespace zubrel::art

// The results screen's progress key: a rising line with a star at its top.
#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

// Frame 2 draws everything in one pale grey, the star included; the other frames use navy with a
// gold star.
void paintProgressGlyph(cairo_t* cr, int frame) {
    const Rgb ink = frame == 2 ? Rgb{0.85, 0.86, 0.87} : kNavy;
    setColor(cr, ink);
    // The thin axes are stroked first, because the width and caps in force at the stroke apply to
    // the whole path.
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 22, 14);
    cairo_line_to(cr, 22, 52);
    cairo_line_to(cr, 64, 52);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 28, 44);
    cairo_line_to(cr, 38, 34);
    cairo_line_to(cr, 46, 39);
    cairo_line_to(cr, 58, 22);
    cairo_stroke(cr);
    cairo_arc(cr, 58, 22, 5, 0, 6.2832);
    setColor(cr, frame == 2 ? ink : kGold);
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace

void addProgress(Strips& strips) {
    // The key's strip must already have been added. Without it the glyph is painted alone, with no
    // key behind it.
    const StripDef* key = strips.find("spr_ResultsButton84");
    const auto keyPaint = key ? key->paint : nullptr;
    strips.add("spr_ResultsProgress", {3, 84, 76, [keyPaint](cairo_t* cr, int f) {
                                           // Frame 1 borrows the key's frame 0, so frames 0 and 1
                                           // look alike, while 2 takes the key's own frame 2.
                                           if (keyPaint) keyPaint(cr, f == 1 ? 0 : f);
                                           paintProgressGlyph(cr, f);
                                       }});
}

}  // namespace zubrel::art

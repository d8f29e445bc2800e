// The toolbar strip, the menu, the wait sign and the in-screen dialogs.
#include <cmath>

#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

// No shape is laid out first, so the gradients fill plain rectangles. The gold line covers the
// band's last two rows, 102 to 104, and has to follow the band; the 6 px below are an even dark
// shade, the same at top and bottom.
void paintStrip(cairo_t* cr, int) {
    verticalGradient(cr, 0, 0, 720, 104, rgb255(30, 42, 70), rgb255(18, 26, 46));
    verticalGradient(cr, 0, 104, 720, 6, {0, 0, 0}, {0, 0, 0}, 0.35);
    setColor(cr, kGold, 0.8);
    cairo_rectangle(cr, 0, 102, 720, 2);
    cairo_fill(cr);
}

// The measures follow from size. At 48 the disc has radius 20, and its shadow, radius 21 and 2 px
// lower, ends at 47, still inside the picture.
void paintRoundIcon(cairo_t* cr, double size, Glyph g, Rgb disc, Rgb ink) {
    cairo_arc(cr, size / 2, size / 2 + 2, size / 2 - 3, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, size / 2, size / 2, size / 2 - 4, 0, 2 * M_PI);
    setColor(cr, disc);
    cairo_fill(cr);
    cairo_save(cr);
    // The glyph gets a box of 0.7 of the size with 0.15 left on each side. The restore afterwards
    // matters to the caller that adds an unread mark in unshifted coordinates.
    cairo_translate(cr, size * 0.15, size * 0.15);
    paintGlyph(cr, g, size * 0.7, size * 0.7, ink);
    cairo_restore(cr);
}

void paintPanel(cairo_t* cr, double w, double h) {
    softShadow(cr, 0, 0, w - 8, h - 8, 18, 0.55);
    // Starting at -20 puts the left and top corners outside the picture, so the panel looks
    // attached to the screen's corner and just its lower right corner is round. At 272 by 520 it
    // ends at 264 and 512.
    roundedRect(cr, -20, -20, w - 8 + 20, h - 8 + 20, 22);
    setColor(cr, kSheet);
    cairo_fill(cr);
    setColor(cr, kNavy, 0.12);
    // Four lines part five entries of 90 px each, at y 99, 189, 279 and 369. A change in the
    // number of menu entries or their height has to be carried over here.
    for (int i = 1; i < 5; ++i) {
        cairo_rectangle(cr, 20, 10 + i * 90 - 1, w - 48, 1.5);
        cairo_fill(cr);
    }
}

// The panel ends 6 px above the picture's bottom edge, and the shadow is set 2 px lower than the
// panel so that it shows beneath.
void paintDialogPanel(cairo_t* cr, double w, double h) {
    softShadow(cr, 4, 6, w - 8, h - 10, 20, 0.6);
    roundedRect(cr, 4, 4, w - 8, h - 10, 20);
    setColor(cr, kSheet);
    cairo_fill(cr);
}

void paintBand(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // The shape runs 30 px past the picture's bottom, so its lower corners fall outside and the
    // band ends square. Its left edge, width and radius are those of paintDialogPanel, which lets
    // the top corners meet when both have the same width.
    roundedRect(cr, 4, 4, w - 8, h + 30, 20);
    cairo_clip(cr);
    verticalGradient(cr, 0, 0, w, h, rgb255(46, 110, 160), rgb255(30, 78, 124));
    // Drops the clip, which would otherwise limit later drawing in this context.
    cairo_restore(cr);
}

void paintSpinner(cairo_t* cr, int frame) {
    const double c = 60;
    roundedRect(cr, 0, 0, 120, 120, 24);
    setColor(cr, {0, 0, 0}, 0.55);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        // A higher frame lowers the angle by an eighth of a turn, so the dots turn anticlockwise
        // on screen, where y grows downwards.
        const double a = (i - frame) * M_PI / 4;
        cairo_arc(cr, c + std::cos(a) * 32, c + std::sin(a) * 32, 8, 0, 2 * M_PI);
        // The remainder makes dot 0 the faintest at 0.25; dot 1 follows at about 0.91 and the rest
        // fade down to 0.34 at dot 7. The jump between dots 0 and 1 is what makes the turning
        // visible.
        setColor(cr, kSheet, 0.25 + 0.75 * ((8 - i) % 8) / 8.0);
        cairo_fill(cr);
    }
}

}  // namespace

// Most sizes here stand twice, in the strip's entry and in the painter's own numbers. Change both,
// or the picture is cut off or leaves an empty margin.
void addShell(Strips& strips) {
    strips.add("spr_BackgroundToolbarN", {1, 720, 110, paintStrip});
    strips.add("spr_ToolbarMenu", {1, 80, 80, [](cairo_t* cr, int) {
                                       paintRoundIcon(cr, 80, Glyph::Menu, rgb255(52, 70, 110),
                                                      kSheet);
                                   }});
    const struct {
        const char* name;
        Glyph glyph;
    } shortcuts[] = {{"spr_ToolbarText", Glyph::Messages},
                     {"spr_ToolbarSettings", Glyph::Settings},
                     {"spr_ToolbarHelp", Glyph::Help}};
    for (const auto& s : shortcuts) {
        // Copied so that the lambda holds the value itself, as the shortcuts array is gone once
        // this function returns.
        const Glyph g = s.glyph;
        const bool news = g == Glyph::Messages;
        // the news icon's second frame carries the unread mark
        strips.add(s.name, {news ? 2 : 1, 48, 48, [g](cairo_t* cr, int frame) {
                                paintRoundIcon(cr, 48, g, rgb255(52, 70, 110), kSheet);
                                // The painter is shared by all three shortcuts, but the others
                                // have a single frame and do not get here. The mark with its
                                // outline reaches 39 + 7 + 1 = 47, inside the 48 px picture.
                                if (frame == 1) {
                                    cairo_arc(cr, 39, 9, 7, 0, 2 * M_PI);
                                    setColor(cr, rgb255(226, 70, 56));
                                    cairo_fill_preserve(cr);
                                    setColor(cr, kSheet);
                                    cairo_set_line_width(cr, 2);
                                    cairo_stroke(cr);
                                }
                            }});
    }
    strips.add("spr_MenuBackdrop", {1, 720, 1280, [](cairo_t* cr, int) {
                                        cairo_rectangle(cr, 0, 0, 720, 1280);
                                        setColor(cr, rgb255(8, 14, 24), 0.55);
                                        cairo_fill(cr);
                                    }});
    strips.add("spr_MenuPanel", {1, 272, 520, [](cairo_t* cr, int) { paintPanel(cr, 272, 520); }});
    const struct {
        const char* name;
        Glyph glyph;
    } entries[] = {{"spr_MenuToolbarGameBest", Glyph::Results},
                   {"spr_MenuToolbarMessageN", Glyph::Messages},
                   {"spr_MenuToolbarSettingsN", Glyph::Settings},
                   {"spr_MenuToolbarHelpN", Glyph::Help},
                   {"spr_MenuToolbarDuel", Glyph::Duel}};
    for (const auto& e : entries) {
        const Glyph g = e.glyph;
        // Dark ink on a light disc, the reverse of the toolbar icons.
        strips.add(e.name, {1, 72, 72, [g](cairo_t* cr, int) {
                                paintRoundIcon(cr, 72, g, rgb255(232, 236, 244), kNavy);
                            }});
    }
    strips.add("spr_MenuExit", {1, 72, 40, [](cairo_t* cr, int) {
                                    roundedRect(cr, 2, 2, 68, 36, 18);
                                    setColor(cr, rgb255(196, 72, 60));
                                    cairo_fill(cr);
                                    // Centres the 36 px glyph in the 72 by 40 picture: (72 - 36) /
                                    // 2 = 18 and (40 - 36) / 2 = 2.
                                    cairo_translate(cr, 18, 2);
                                    paintGlyph(cr, Glyph::Exit, 36, 36, kSheet);
                                }});
    // Eight frames make one full turn in paintSpinner, so going from the last frame back to the
    // first shows no jump.
    strips.add("spr_Waiting", {8, 120, 120, paintSpinner});
    // The header of every screen but the game's: a dark band over the felt, a gold rule.
    strips.add("spr_ScreenHeader", {1, 720, 97, [](cairo_t* cr, int) {
                                        cairo_rectangle(cr, 0, 0, 720, 95);
                                        setColor(cr, {0, 0, 0}, 0.18);
                                        cairo_fill(cr);
                                        setColor(cr, kGold, 0.7);
                                        // The rule lies below the band, from 95 to 97, and fills
                                        // the rest of the picture's height.
                                        cairo_rectangle(cr, 0, 95, 720, 2);
                                        cairo_fill(cr);
                                    }});
    strips.add("spr_ToolbarBack", {1, 64, 64, [](cairo_t* cr, int) { paintBackButton(cr); }});

    strips.add("spr_DialogShade", {1, 720, 1280, [](cairo_t* cr, int) {
                                       cairo_rectangle(cr, 0, 0, 720, 1280);
                                       // Opaque, since setColor's alpha defaults to 1, while the
                                       // menu's backdrop is painted at 0.55.
                                       setColor(cr, rgb255(6, 10, 18));
                                       cairo_fill(cr);
                                   }});
    strips.add("spr_DialogPanelTournament",
               {1, 692, 640, [](cairo_t* cr, int) { paintDialogPanel(cr, 692, 640); }});
    strips.add("spr_DialogPanel2",
               {1, 456, 320, [](cairo_t* cr, int) { paintDialogPanel(cr, 456, 320); }});
    // The bands have the same widths as their panels, 692 and 456; keep each pair equal so the
    // rounded corners line up.
    strips.add("spr_DialogBandTournament",
               {1, 692, 96, [](cairo_t* cr, int) { paintBand(cr, 692, 96); }});
    strips.add("spr_DialogBand2", {1, 456, 96, [](cairo_t* cr, int) { paintBand(cr, 456, 96); }});
    strips.add("spr_DialogIcon", {1, 68, 68, [](cairo_t* cr, int) {
                                      paintRoundIcon(cr, 68, Glyph::Trophy, kGold, kNavy);
                                  }});
    strips.add("spr_DialogButtonContinue", {1, 196, 120, [](cairo_t* cr, int) {
                                                paintButton(cr, 196, 120, kGreenButton, true);
                                            }});
    strips.add("spr_DialogButtonQuit", {1, 196, 120, [](cairo_t* cr, int) {
                                            // The pale look comes from the body colour. The button
                                            // is still painted as enabled, with the full shadow.
                                            paintButton(cr, 196, 120, rgb255(226, 222, 210), true);
                                        }});
    strips.add("spr_ShellButton", {1, 360, 66, [](cairo_t* cr, int) {
                                       paintButton(cr, 360, 66, rgb255(46, 110, 160), true);
                                   }});
}

}  // namespace zubrel::art

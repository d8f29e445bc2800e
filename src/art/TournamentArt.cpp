// The tournament screen's cards and buttons, the game screen's event pictures, and the
// stars screen's note.
#include <cmath>
#include <string>

#include "art/Art.h"
#include "art/ShellPaint.h"

namespace zubrel::art {
namespace {

const Rgb kCardNavy{0.09, 0.13, 0.23};

void feltBand(cairo_t* cr, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 720, h);
    cairo_clip(cr);
    paintFelt(cr, 720, 1280);
    cairo_restore(cr);
}

// A cup: bowl, handles, stem and foot.
void cup(cairo_t* cr, double cx, double cy, double s, Rgb body) {
    setColor(cr, body);
    cairo_move_to(cr, cx - s * 0.30, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.30, cy - s * 0.34);
    cairo_curve_to(cr, cx + s * 0.30, cy + s * 0.02, cx + s * 0.14, cy + s * 0.12, cx,
                   cy + s * 0.12);
    cairo_curve_to(cr, cx - s * 0.14, cy + s * 0.12, cx - s * 0.30, cy + s * 0.02, cx - s * 0.30,
                   cy - s * 0.34);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.07);
    cairo_arc(cr, cx - s * 0.30, cy - s * 0.18, s * 0.12, M_PI / 2, 3 * M_PI / 2);
    cairo_stroke(cr);
    cairo_arc_negative(cr, cx + s * 0.30, cy - s * 0.18, s * 0.12, M_PI / 2, -M_PI / 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - s * 0.05, cy + s * 0.10, s * 0.10, s * 0.14);
    cairo_fill(cr);
    roundedRect(cr, cx - s * 0.20, cy + s * 0.24, s * 0.40, s * 0.10, s * 0.03);
    cairo_fill(cr);
}

// The event icon: a cup with a glint that runs round it; frame 0 stands still.
void eventIcon(cairo_t* cr, double size, int frame, int frames, Rgb disc) {
    cairo_arc(cr, size / 2, size / 2 + 2, size / 2 - 3, 0, 2 * M_PI);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, size / 2, size / 2, size / 2 - 4, 0, 2 * M_PI);
    setColor(cr, disc);
    cairo_fill(cr);
    cup(cr, size / 2, size / 2, size * 0.8, kGold);
    const double a = -M_PI / 2 + 2 * M_PI * frame / frames;
    const double r = size / 2 - 8;
    cairo_arc(cr, size / 2 + std::cos(a) * r, size / 2 + std::sin(a) * r, size * 0.07, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

void sheetCard(cairo_t* cr, double w, double h, double band) {
    softShadow(cr, 2, 3, w - 4, h - 6, 16, 0.45);
    roundedRect(cr, 2, 2, w - 4, h - 6, 16);
    setColor(cr, kSheet);
    cairo_fill(cr);
    if (band <= 0) return;
    cairo_save(cr);
    roundedRect(cr, 2, 2, w - 4, h - 6, 16);
    cairo_clip(cr);
    verticalGradient(cr, 0, 0, w, band, rgb255(40, 58, 100), kCardNavy);
    setColor(cr, kGold, 0.8);
    cairo_rectangle(cr, 0, band - 2, w, 2);
    cairo_fill(cr);
    cairo_restore(cr);
}

void pill(cairo_t* cr, double w, double h, Rgb body) {
    roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    setColor(cr, body);
    cairo_fill(cr);
}

// A wide button: frame 0 join, 1 grey (not now), 2 red (leave), 3 navy (join again). The
// join face is pale under a green rim, so that its dark grey label reads.
void wideButton(cairo_t* cr, double w, double h, int frame) {
    const Rgb bodies[4] = {rgb255(222, 244, 226), rgb255(196, 200, 206), rgb255(170, 52, 44),
                           rgb255(46, 110, 160)};
    softShadow(cr, 3, 5, w - 6, h - 10, 14, frame == 1 ? 0.15 : 0.4);
    roundedRect(cr, 3, 3, w - 6, h - 10, 14);
    verticalGradient(cr, 3, 3, w - 6, h - 10, bodies[frame], bodies[frame], 1);
    roundedRect(cr, 3, 3, w - 6, (h - 10) / 2, 14);
    setColor(cr, {1, 1, 1}, frame == 1 ? 0.1 : 0.16);
    cairo_fill(cr);
    if (frame != 0) return;
    roundedRect(cr, 4.5, 4.5, w - 9, h - 13, 13);
    setColor(cr, kGreenButton);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void gameType(cairo_t* cr, int frame) {
    roundedRect(cr, 2, 2, 52, 52, 12);
    setColor(cr, frame == 0 ? rgb255(46, 110, 160) : kNavy);
    cairo_fill(cr);
    setColor(cr, kSheet);
    // one column of cells, or four
    const int columns = frame == 0 ? 1 : 4;
    const double cw = frame == 0 ? 14 : 8, gap = 3;
    const double left = 28 - (columns * cw + (columns - 1) * gap) / 2;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < 4; ++r) {
            cairo_rectangle(cr, left + c * (cw + gap), 11 + r * 9, cw, 6);
            cairo_fill(cr);
        }
    }
}

// Places of a tournament: the medals in a gold ring, then the plain disc.
void tournamentPlace(cairo_t* cr, int frame) {
    paintPlaceDisc(cr, frame);
    setColor(cr, kGold);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (frame < 3) cup(cr, 23, 23, 30, rgb255(90, 64, 20));
}

}  // namespace

void addTournaments(Strips& strips) {
    strips.add("spr_TournamentTable", {1, 720, 1280, [](cairo_t* cr, int) {
                                           paintFelt(cr, 720, 1280);
                                           roundedRect(cr, 8, 426, 704, 850, 18);
                                           setColor(cr, {0, 0, 0}, 0.16);
                                           cairo_fill(cr);
                                       }});
    strips.add("spr_TournamentTop", {1, 720, 430, [](cairo_t* cr, int) { feltBand(cr, 430); }});
    strips.add("spr_TournamentNameBand", {1, 544, 76, [](cairo_t* cr, int) {
                                              softShadow(cr, 4, 6, 536, 62, 14, 0.4);
                                              roundedRect(cr, 4, 4, 536, 62, 14);
                                              verticalGradient(cr, 4, 4, 536, 62,
                                                               rgb255(40, 58, 100), kCardNavy);
                                              roundedRect(cr, 4, 4, 536, 62, 14);
                                              setColor(cr, kGold, 0.9);
                                              cairo_set_line_width(cr, 2.5);
                                              cairo_stroke(cr);
                                          }});
    strips.add("spr_TournamentCardData",
               {1, 688, 108, [](cairo_t* cr, int) { sheetCard(cr, 688, 108, 0); }});
    strips.add("spr_TournamentCardJoin",
               {1, 688, 130, [](cairo_t* cr, int) { sheetCard(cr, 688, 130, 42); }});
    // frame 1: the last hour, light so the red time reads well
    strips.add("spr_TournamentPill", {2, 150, 40, [](cairo_t* cr, int f) {
                                          pill(cr, 150, 40, f == 0 ? kNavy : kSheet);
                                          if (f == 0) return;
                                          roundedRect(cr, 2, 2, 146, 36, 18);
                                          setColor(cr, rgb255(220, 40, 40));
                                          cairo_set_line_width(cr, 2.5);
                                          cairo_stroke(cr);
                                      }});
    strips.add("spr_TournamentPillShort",
               {1, 84, 40, [](cairo_t* cr, int) { pill(cr, 84, 40, kNavy); }});
    strips.add("spr_TournamentButton",
               {4, 200, 76, [](cairo_t* cr, int f) { wideButton(cr, 200, 76, f); }});
    strips.add("spr_TournamentGameType", {2, 56, 56, gameType});
    strips.add("spr_TournamentResultPlace", {4, 46, 46, tournamentPlace});
    strips.add("spr_TournamentMeRow", {1, 248, 66, [](cairo_t* cr, int) {
                                           softShadow(cr, 2, 3, 244, 60, 12, 0.35);
                                           roundedRect(cr, 2, 1, 244, 61, 12);
                                           verticalGradient(cr, 2, 1, 244, 61, rgb255(32, 46, 78),
                                                            kCardNavy);
                                           roundedRect(cr, 64, 11, 108, 40, 10);
                                           setColor(cr, kSheet);
                                           cairo_fill(cr);
                                       }});

    // The game screen: the toolbar's event button, the menu's tournament entry and the
    // events panel.
    constexpr int kSpin = 24;
    strips.add("spr_ToolbarGameEventN", {kSpin, 48, 48, [](cairo_t* cr, int f) {
                                             eventIcon(cr, 48, f, kSpin, rgb255(52, 70, 110));
                                         }});
    strips.add("spr_ToolbarEventIcon", {kSpin, 56, 56, [](cairo_t* cr, int f) {
                                            eventIcon(cr, 56, f, kSpin, rgb255(30, 44, 76));
                                        }});
    strips.add("spr_MenuToolbarGameTournament", {1, 388, 84, [](cairo_t* cr, int) {
                                                     sheetCard(cr, 388, 84, 0);
                                                     cairo_translate(cr, 12, 9);
                                                     eventIcon(cr, 66, 0, 1, rgb255(232, 236, 244));
                                                 }});
    // the events panel holds its title, four rows and the tournaments entry
    strips.add("spr_ToolbarExtEvents", {1, 434, 504, [](cairo_t* cr, int) {
                                            softShadow(cr, 0, 0, 426, 496, 18, 0.55);
                                            roundedRect(cr, 0, 0, 426, 496, 18);
                                            setColor(cr, kSheet);
                                            cairo_fill(cr);
                                        }});
    strips.add("spr_ToolbarBackgroundEventOne",
               {1, 404, 76, [](cairo_t* cr, int) {
                    roundedRect(cr, 1, 1, 402, 74, 12);
                    verticalGradient(cr, 1, 1, 402, 74, rgb255(40, 58, 100), kCardNavy);
                }});
    strips.add("spr_ToolbarEventGameType", {2, 56, 56, gameType});
    // the cup of the tournament-game question's band
    strips.add("spr_DialogIconTournament",
               {1, 68, 68, [](cairo_t* cr, int) { eventIcon(cr, 68, 0, 1, rgb255(30, 44, 76)); }});
    // the question's button that starts the game for the tournament: enabled, and not
    strips.add("spr_DialogButtonTournament",
               {2, 310, 90, [](cairo_t* cr, int f) {
                    roundedRect(cr, 0, 0, 310, 90, 0);
                    setColor(cr, f == 0 ? kNavy : rgb255(226, 228, 232));
                    cairo_fill(cr);
                    cairo_save(cr);
                    cairo_translate(cr, 12, 17);
                    eventIcon(cr, 56, 0, 1, f == 0 ? rgb255(30, 44, 76) : rgb255(150, 154, 162));
                    cairo_restore(cr);
                }});
    strips.add("spr_DialogTournamentCard",
               {2, 560, 220, [](cairo_t* cr, int f) {
                    const bool on = f == 0;
                    softShadow(cr, 3, 5, 554, 208, 18, 0.4);
                    roundedRect(cr, 3, 3, 554, 208, 18);
                    setColor(cr, on ? kSheet : rgb255(226, 228, 232));
                    cairo_fill_preserve(cr);
                    setColor(cr, on ? kGreenButton : kNavy, on ? 1 : 0.2);
                    cairo_set_line_width(cr, 4);
                    cairo_stroke(cr);
                    cairo_save(cr);
                    cairo_translate(cr, 14, 64);
                    eventIcon(cr, 80, 0, 1, on ? rgb255(30, 44, 76) : rgb255(150, 154, 162));
                    cairo_restore(cr);
                    const Rgb body = on ? kNavy : rgb255(120, 126, 138);
                    // one left edge for all three; the name's pill takes two lines
                    const struct {
                        double x, y, w, h;
                    } pills[3] = {{270, 14, 272, 60}, {270, 82, 180, 40}, {270, 136, 82, 40}};
                    for (const auto& p : pills) {
                        cairo_save(cr);
                        cairo_translate(cr, p.x, p.y);
                        pill(cr, p.w, p.h, body);
                        cairo_restore(cr);
                    }
                }});
    // the plate under the empty table's dark words
    strips.add("spr_StarsEmptyNote",
               {1, 696, 64, [](cairo_t* cr, int) { sheetCard(cr, 696, 64, 0); }});
    strips.add("spr_StarsNote",
               {1, 704, 186, [](cairo_t* cr, int) {
                    sheetCard(cr, 704, 186, 0);
                    for (int i = 0; i < 3; ++i) {
                        const double cx = 640 - i * 34, cy = 140 - (i % 2) * 22;
                        for (int k = 0; k < 10; ++k) {
                            const double a = -M_PI / 2 + k * M_PI / 5;
                            const double rr = k % 2 == 0 ? 18 : 8;
                            if (k == 0) {
                                cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
                            } else {
                                cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
                            }
                        }
                        cairo_close_path(cr);
                        setColor(cr, kGold);
                        cairo_fill(cr);
                    }
                }});
}

}  // namespace zubrel::art

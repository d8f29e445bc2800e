// The score sheet in its six themes: cells, papers, rulings, the surface, head and row icons.
#include <cmath>
#include <string>

#include "art/GameArt.h"

namespace zubrel::art {
namespace {

constexpr int kThemes = 6;
constexpr double kCellW = 80, kCellH = 60;

const GameTheme kThemeList[kThemes] = {
    // classic: white sheet, navy ink, on green felt
    {{0.12, 0.36, 0.24},
     {0.06, 0.22, 0.14},
     {0.98, 0.98, 0.96},
     1,
     {0.16, 0.24, 0.48},
     {0.86, 0.88, 0.91},
     {0.97, 0.98, 1.0},
     {1, 1, 1},
     {0.84, 0.89, 0.97},
     {1.0, 0.88, 0.45},
     false},
    // chalkboard: slate sheet, chalk ink, on dark wood
    {{0.26, 0.19, 0.14},
     {0.14, 0.10, 0.07},
     {0.19, 0.24, 0.25},
     1,
     {0.90, 0.92, 0.86},
     {0.30, 0.36, 0.37},
     {0.52, 0.58, 0.58},
     {0.86, 0.88, 0.83},
     {0.74, 0.82, 0.74},
     {0.98, 0.84, 0.42},
     true},
    // legal pad: yellow sheet, brown-red ink, on leather
    {{0.38, 0.25, 0.16},
     {0.22, 0.14, 0.09},
     {0.99, 0.95, 0.72},
     1,
     {0.55, 0.20, 0.12},
     {0.92, 0.85, 0.60},
     {0.99, 0.97, 0.82},
     {1.0, 0.99, 0.92},
     {0.96, 0.84, 0.58},
     {0.62, 0.86, 0.52},
     false},
    // planet: a glass sheet over deep space
    {{0.04, 0.05, 0.16},
     {0.10, 0.03, 0.16},
     {0.80, 0.86, 1.0},
     0.55,
     {0.12, 0.18, 0.42},
     {0.62, 0.68, 0.86},
     {0.86, 0.90, 1.0},
     {0.95, 0.97, 1.0},
     {0.78, 0.84, 1.0},
     {1.0, 0.84, 0.45},
     false},
    // mint: pale green sheet, teal ink
    {{0.09, 0.30, 0.34},
     {0.04, 0.17, 0.20},
     {0.91, 0.98, 0.94},
     1,
     {0.06, 0.40, 0.38},
     {0.78, 0.90, 0.85},
     {0.95, 1.0, 0.97},
     {1, 1, 1},
     {0.76, 0.92, 0.88},
     {1.0, 0.78, 0.50},
     false},
    // rose: blush sheet, plum ink
    {{0.30, 0.14, 0.26},
     {0.16, 0.06, 0.14},
     {0.99, 0.93, 0.95},
     1,
     {0.55, 0.16, 0.34},
     {0.92, 0.82, 0.86},
     {1.0, 0.97, 0.98},
     {1, 1, 1},
     {0.96, 0.82, 0.88},
     {0.64, 0.84, 0.96},
     false},
};

// Cells: 0 locked, 1 open before the first roll, 2 entered, 3 sum row.
void paintCell(cairo_t* cr, int theme, int frame) {
    const GameTheme& t = kThemeList[theme];
    const double x = 2, y = 2, w = kCellW - 4, h = kCellH - 4, r = 9;
    const Rgb fill = frame == 0 ? t.locked : frame == 1 ? t.open : frame == 2 ? t.entered : t.sum;
    roundedRect(cr, x, y, w, h, r);
    setColor(cr, fill);
    cairo_fill(cr);
    if (frame == 0) {
        // hatching says "not now"
        cairo_save(cr);
        roundedRect(cr, x, y, w, h, r);
        cairo_clip(cr);
        setColor(cr, t.ink, 0.10);
        cairo_set_line_width(cr, 2);
        for (double d = -h; d < w; d += 12) {
            cairo_move_to(cr, x + d, y + h);
            cairo_line_to(cr, x + d + h, y);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    roundedRect(cr, x, y, w, h, r);
    setColor(cr, t.ink, frame == 0 ? 0.25 : frame == 3 ? 0.9 : 0.55);
    cairo_set_line_width(cr, frame == 3 ? 3 : frame == 1 ? 2.5 : 1.6);
    if (frame == 1) {
        const double dash[] = {6, 4};
        cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// An open cell once a roll has been made: it asks to be tapped. Bare, it leaves the "+"
// out for the faint score of the preview.
void paintReadyCell(cairo_t* cr, int theme, bool plus) {
    const GameTheme& t = kThemeList[theme];
    roundedRect(cr, 1, 1, kCellW - 2, kCellH - 2, 10);
    setColor(cr, t.ready, 0.45);
    cairo_fill(cr);
    roundedRect(cr, 4, 4, kCellW - 8, kCellH - 8, 8);
    verticalGradient(cr, 4, 4, kCellW - 8, kCellH - 8, {1, 1, 1}, t.ready);
    roundedRect(cr, 4, 4, kCellW - 8, kCellH - 8, 8);
    setColor(cr, t.lightInk ? Rgb{0.2, 0.2, 0.2} : t.ink, 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (!plus) return;
    setColor(cr, t.lightInk ? Rgb{0.2, 0.2, 0.2} : t.ink, 0.55);
    centredText(cr, "+", kCellW / 2, kCellH / 2, 30, true);
}

// The "!" of the Mark column's head, in a ring.
void markSign(cairo_t* cr, double cx, double cy, double r, Rgb ink, double alpha) {
    setColor(cr, ink, alpha);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, r > 10 ? 2.5 : 2);
    cairo_stroke(cr);
    centredText(cr, "!", cx, cy, r * 1.5, true);
}

// An announceable Mark cell once a roll has been made: a tap announces the row rather
// than entering the dice, so it shows the Mark sign on a pale face instead of a "+".
void paintAnnounceableCell(cairo_t* cr, int theme) {
    const GameTheme& t = kThemeList[theme];
    const Rgb ink = t.ink;
    roundedRect(cr, 4, 4, kCellW - 8, kCellH - 8, 8);
    setColor(cr, t.lightInk ? Rgb{0.26, 0.32, 0.33} : Rgb{1, 1, 1}, 0.95);
    cairo_fill(cr);
    roundedRect(cr, 4, 4, kCellW - 8, kCellH - 8, 8);
    setColor(cr, ink, 0.8);
    cairo_set_line_width(cr, 2);
    const double dash[] = {5, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    markSign(cr, kCellW / 2, kCellH / 2, 14, ink, 0.85);
}

// The announced Mark cell: the one cell that takes this turn's entry, ringed in red with
// the Mark sign in its corner until the dice are entered. Bare, the middle is left for
// the faint score of the preview.
void paintAnnouncedCell(cairo_t* cr, int theme, bool plus) {
    const GameTheme& t = kThemeList[theme];
    const Rgb red{0.80, 0.16, 0.10};
    roundedRect(cr, 1, 1, kCellW - 2, kCellH - 2, 11);
    setColor(cr, red);
    cairo_fill(cr);
    roundedRect(cr, 5, 5, kCellW - 10, kCellH - 10, 7);
    verticalGradient(cr, 5, 5, kCellW - 10, kCellH - 10, {1, 1, 1}, t.ready);
    const Rgb ink = t.lightInk ? Rgb{0.2, 0.2, 0.2} : t.ink;
    if (plus) {
        setColor(cr, ink, 0.7);
        centredText(cr, "+", kCellW / 2, kCellH / 2, 30, true);
    }
    // the badge
    cairo_arc(cr, kCellW - 13, 13, 10, 0, 2 * M_PI);
    setColor(cr, red);
    cairo_fill(cr);
    setColor(cr, {1, 1, 1});
    centredText(cr, "!", kCellW - 13, 13, 15, true);
}

void paintSurface(cairo_t* cr, int theme) {
    const GameTheme& t = kThemeList[theme];
    verticalGradient(cr, 0, 0, 720, 1280, t.surfaceTop, t.surfaceBottom);
    if (theme == 3) {
        // faint stars behind the planets
        unsigned seed = 12345;
        for (int i = 0; i < 260; ++i) {
            seed = seed * 1103515245u + 12345u;
            const double x = (seed >> 8) % 720;
            seed = seed * 1103515245u + 12345u;
            const double y = (seed >> 8) % 1280;
            seed = seed * 1103515245u + 12345u;
            const double a = 0.25 + ((seed >> 8) % 60) / 100.0;
            cairo_arc(cr, x, y, (i % 7 == 0) ? 1.6 : 0.9, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, a);
            cairo_fill(cr);
        }
        return;
    }
    // a soft vignette
    cairo_pattern_t* v = cairo_pattern_create_radial(360, 640, 200, 360, 640, 900);
    cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.25);
    cairo_rectangle(cr, 0, 0, 720, 1280);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
}

// The sheet from x0 to x1 of its picture.
void paintPaper(cairo_t* cr, int theme, double x0, double x1, double h) {
    const GameTheme& t = kThemeList[theme];
    if (t.paperAlpha >= 1) softShadow(cr, x0, 8, x1 - x0, h - 16, 18, 0.45);
    roundedRect(cr, x0, 6, x1 - x0, h - 16, 18);
    setColor(cr, t.paper, t.paperAlpha);
    cairo_fill_preserve(cr);
    setColor(cr, t.ink, theme == 3 ? 0.55 : 0.18);
    cairo_set_line_width(cr, theme == 3 ? 2 : 1);
    cairo_stroke(cr);
}

// The ruling under the cells: a band of row names, section stripes and separators.
void paintRuling(cairo_t* cr, int theme, double w) {
    const GameTheme& t = kThemeList[theme];
    const double top = 180 - 114, step = 64, band = 62;
    for (int r = 0; r < 17; ++r) {
        const double y = top + step * r - 2;
        const bool sum = r == 6 || r == 9 || r == 15 || r == 16;
        if (sum) {
            // behind the cells only: a band's edge through a row name reads as a cut
            roundedRect(cr, band + 1, y, w - band - 3, step, 8);
            setColor(cr, t.ink, theme == 1 ? 0.16 : 0.08);
            cairo_fill(cr);
        } else if (r % 2 == 0) {
            cairo_rectangle(cr, band, y, w - band - 4, step);
            setColor(cr, t.ink, 0.035);
            cairo_fill(cr);
        }
        if (r == 6 || r == 9 || r == 15) {
            setColor(cr, t.ink, 0.6);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, 6, y + step);
            cairo_line_to(cr, w - 6, y + step);
            cairo_stroke(cr);
        }
    }
    setColor(cr, t.ink, 0.35);
    cairo_set_line_width(cr, 1.5);
    // the rule before the cells keeps its pixels from the row names' room
    cairo_move_to(cr, band - 0.5, 4);
    cairo_line_to(cr, band - 0.5, top + step * 17 - 6);
    cairo_stroke(cr);
}

void paintDiceColumn(cairo_t* cr, int theme, double h) {
    const GameTheme& t = kThemeList[theme];
    roundedRect(cr, 6, 4, 152, h - 10, 22);
    setColor(cr, {0, 0, 0}, theme == 3 ? 0.25 : 0.22);
    cairo_fill_preserve(cr);
    setColor(cr, t.lightInk ? t.ink : Rgb{1, 1, 1}, 0.12);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void paintResultBack(cairo_t* cr, int theme) {
    const GameTheme& t = kThemeList[theme];
    softShadow(cr, 12, 14, 140, 134, 20, 0.4);
    roundedRect(cr, 12, 12, 140, 134, 20);
    verticalGradient(cr, 12, 12, 140, 134, {1, 1, 1}, theme == 1 ? Rgb{0.80, 0.84, 0.78} : t.sum);
    roundedRect(cr, 12, 12, 140, 134, 20);
    setColor(cr, theme == 1 ? Rgb{0.12, 0.14, 0.14} : t.ink, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // a small sigma over the total
    setColor(cr, theme == 1 ? Rgb{0.12, 0.14, 0.14} : t.ink, 0.7);
    centredText(cr, "\xCE\xA3", 82, 38, 24, true);
}

// Band behind the column heads; frames 0..5 one column, 6..11 four columns.
void paintHeadBand(cairo_t* cr, int frame) {
    const int theme = frame % kThemes;
    const double w = frame >= kThemes ? 470 : 150;
    const GameTheme& t = kThemeList[theme];
    roundedRect(cr, 2, 2, w - 4, 54, 12);
    setColor(cr, t.ink, theme == 1 ? 0.22 : 0.12);
    cairo_fill(cr);
}

Rgb iconInk(int frame) {
    return frame == 1 ? Rgb{0.92, 0.94, 0.88} : Rgb{0.16, 0.22, 0.42};
}

void arrow(cairo_t* cr, double cx, double y0, double y1, double head) {
    cairo_move_to(cr, cx, y0);
    cairo_line_to(cr, cx, y1);
    cairo_stroke(cr);
    const double dir = y1 > y0 ? 1 : -1;
    cairo_move_to(cr, cx - head, y1 - dir * head);
    cairo_line_to(cr, cx, y1 + dir * 2);
    cairo_line_to(cr, cx + head, y1 - dir * head);
    cairo_stroke(cr);
}

// Column heads: Down, Optional, Up, Mark.
void paintHead(cairo_t* cr, int column, int frame) {
    const Rgb ink = iconInk(frame);
    const double cx = 60, cy = 27;
    roundedRect(cr, 22, 3, 76, 48, 12);
    setColor(cr, frame == 1 ? Rgb{0.30, 0.36, 0.37} : Rgb{1, 1, 1}, 0.9);
    cairo_fill_preserve(cr);
    setColor(cr, ink, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (column) {
        case 0:
            arrow(cr, cx, 11, 41, 8);
            break;
        case 1:
            arrow(cr, cx - 12, 13, 40, 6);
            arrow(cr, cx + 12, 40, 13, 6);
            break;
        case 2:
            arrow(cr, cx, 41, 11, 8);
            break;
        default:
            centredText(cr, "!", cx, cy, 32, true);
            cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
    }
}

void miniDie(cairo_t* cr, double cx, double cy, double s, int face, int frame) {
    DiceColour c = frame == 1 ? DiceColour{{0.88, 0.90, 0.84}, {0.14, 0.16, 0.16}}
                              : DiceColour{{1, 1, 1}, {0.16, 0.22, 0.42}};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    paintDieFace(cr, s, c, face);
    cairo_restore(cr);
}

void sigma(cairo_t* cr, double cy, int frame, const char* mark) {
    setColor(cr, iconInk(frame));
    centredText(cr, "\xCE\xA3", 19, cy, 30, true);
    centredText(cr, mark, 37, cy + 8, 15, true);
}

// Row labels: Ones..Sixes, First sum, Max/Min, Second sum, the combinations, Third sum, Total.
// Each keeps its ink between 6 and 42 of its 56: the row's name beside it needs the rest, and
// with the dice on the left the icons stand next to the Mark cells.
void paintRowIcon(cairo_t* cr, int icon, int frame) {
    const double step = 64, mid = 28, cx = 24;
    const Rgb ink = iconInk(frame);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (icon) {
        case 0:
            for (int r = 0; r < 6; ++r) miniDie(cr, cx, mid + step * r, 36, r + 1, frame);
            break;
        case 1:
            sigma(cr, mid, frame, "1");
            break;
        case 2:
            setColor(cr, ink);
            cairo_set_line_width(cr, 4);
            arrow(cr, cx, mid + 16, mid - 14, 8);
            arrow(cr, cx, step + mid - 16, step + mid + 14, 8);
            break;
        case 3:
            sigma(cr, mid, frame, "2");
            break;
        case 4: {
            // Tris: three dice; Straight: steps; Full: three over two; Poker: four; Zubrel: a crown
            const int counts[4] = {3, 0, 5, 4};
            for (int k = 0; k < 4; ++k) {
                const double cy = mid + step * (k == 3 ? 3 : k);
                setColor(cr, ink);
                if (k == 1) {
                    for (int s = 0; s < 5; ++s) {
                        cairo_rectangle(cr, 6 + s * 7.5, cy + 16 - s * 7, 6, 4 + s * 7);
                    }
                    cairo_fill(cr);
                    continue;
                }
                const int n = counts[k];
                for (int d = 0; d < n; ++d) {
                    const double dx = (k == 2) ? (d < 3 ? cx - 12 + d * 12 : cx - 6 + (d - 3) * 12)
                                               : cx + (d - (n - 1) / 2.0) * 9.5;
                    const double dy = (k == 2) ? (d < 3 ? cy - 8 : cy + 9) : cy;
                    roundedRect(cr, dx - 4.5, dy - 4.5, 9, 9, 2.5);
                    cairo_fill(cr);
                }
            }
            const double cy = mid + step * 4;
            setColor(cr, frame == 1 ? Rgb{0.98, 0.84, 0.42} : Rgb{0.85, 0.55, 0.05});
            cairo_move_to(cr, 6, cy + 12);
            cairo_line_to(cr, 6, cy - 10);
            cairo_line_to(cr, 15, cy);
            cairo_line_to(cr, 24, cy - 14);
            cairo_line_to(cr, 33, cy);
            cairo_line_to(cr, 42, cy - 10);
            cairo_line_to(cr, 42, cy + 12);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        }
        case 5:
            sigma(cr, mid, frame, "3");
            break;
        default:
            setColor(cr, ink);
            centredText(cr, "\xCE\xA3", cx, mid, 40, true);
            break;
    }
}

}  // namespace

const GameTheme& gameTheme(int theme) {
    return kThemeList[(theme >= 0 && theme < kThemes) ? theme : 0];
}

Rgb previewInk(int theme) {
    const GameTheme& t = gameTheme(theme);
    return t.lightInk ? Rgb{0.10, 0.30, 0.34} : t.ink;
}

void addGameTable(Strips& strips) {
    for (int theme = 0; theme < kThemes; ++theme) {
        strips.add("spr_ButtonMainTable0" + std::to_string(theme),
                   {4, 80, 60, [theme](cairo_t* cr, int f) { paintCell(cr, theme, f); }});
    }
    strips.add("spr_ButtonMainTableA",
               {kThemes, 80, 60, [](cairo_t* cr, int f) { paintReadyCell(cr, f, true); }});
    strips.add("spr_ButtonMainTableP",
               {kThemes, 80, 60, [](cairo_t* cr, int f) { paintReadyCell(cr, f, false); }});
    strips.add("spr_ButtonMainTableN",
               {kThemes, 80, 60, [](cairo_t* cr, int f) { paintAnnounceableCell(cr, f); }});
    strips.add("spr_ButtonMainTableM",
               {kThemes, 80, 60, [](cairo_t* cr, int f) { paintAnnouncedCell(cr, f, true); }});
    strips.add("spr_ButtonMainTableMP",
               {kThemes, 80, 60, [](cairo_t* cr, int f) { paintAnnouncedCell(cr, f, false); }});
    strips.add("spr_BackgroundScreen", {kThemes, 720, 1280, paintSurface});
    strips.add("spr_BackgroundDice",
               {kThemes, 164, 1170, [](cairo_t* cr, int f) { paintDiceColumn(cr, f, 1170); }});
    strips.add("spr_BackgroundResult", {kThemes, 164, 164, paintResultBack});
    // Frames 6..11 of both sheets: the dice-left layout's, where the row names stand at the
    // sheet's left edge, so the sheet begins at once; the four-column one ends on the screen,
    // round corners and all, with the row icons on it.
    strips.add("spr_BackgroundPaper1", {2 * kThemes, 236, 1170, [](cairo_t* cr, int f) {
                                            if (f < kThemes) {
                                                paintPaper(cr, f, 8, 228, 1170);
                                            } else {
                                                paintPaper(cr, f - kThemes, 1, 228, 1170);
                                            }
                                        }});
    strips.add("spr_BackgroundPaper4", {2 * kThemes, 556, 1170, [](cairo_t* cr, int f) {
                                            if (f < kThemes) {
                                                paintPaper(cr, f, 8, 548, 1170);
                                            } else {
                                                paintPaper(cr, f - kThemes, 1, 539, 1170);
                                            }
                                        }});
    strips.add("spr_BackgroundTable1",
               {kThemes, 150, 1160, [](cairo_t* cr, int f) { paintRuling(cr, f, 150); }});
    strips.add("spr_BackgroundTable4",
               {kThemes, 470, 1160, [](cairo_t* cr, int f) { paintRuling(cr, f, 470); }});
    strips.add("spr_TableIconHor1", {2 * kThemes, 470, 58, paintHeadBand});
    for (int c = 0; c < 4; ++c) {
        strips.add("spr_TableIconH0" + std::to_string(c + 1),
                   {2, 120, 54, [c](cairo_t* cr, int f) { paintHead(cr, c, f); }});
    }
    const int rows[7] = {6, 1, 2, 1, 5, 1, 1};
    for (int i = 0; i < 7; ++i) {
        strips.add("spr_TableIconV0" + std::to_string(i + 1),
                   {2, 56, 64 * rows[i] - 4, [i](cairo_t* cr, int f) { paintRowIcon(cr, i, f); }});
    }
}

}  // namespace zubrel::art

// The game screen's buttons, corner icons and the planet.
#include "art/GameArt.h"

#include <algorithm>
#include <cmath>

namespace zubrel::art {
namespace {

// The roll button's round badge, where the button writes the rolls left (the game
// screen's layout keeps the same point).
constexpr double kRollBadgeX = 120, kRollBadgeY = 50, kRollBadgeR = 24;

// Roll button: 0 disabled, then one look per rolls made. The rolls left stand large in
// the round badge on its right and as the dots; the disabled look's frame is its number.
void paintRoll(cairo_t* cr, int look, int frame) {
    const double w = 164, h = 110;
    const double pulse = 0.5 + 0.5 * std::sin(frame / 8.0 * 2 * M_PI);
    const bool off = look == 0;
    softShadow(cr, 10, 8, w - 20, h - 20, 24, off ? 0.2 : 0.45);
    roundedRect(cr, 10, 8, w - 20, h - 20, 24);
    if (off) {
        verticalGradient(cr, 10, 8, w - 20, h - 20, {0.62, 0.63, 0.64}, {0.45, 0.46, 0.48});
    } else {
        const Rgb top{0.30 + 0.06 * pulse, 0.78, 0.42}, bottom{0.10, 0.52, 0.25};
        verticalGradient(cr, 10, 8, w - 20, h - 20, top, bottom);
    }
    roundedRect(cr, 10, 8, w - 20, h - 20, 24);
    cairo_set_source_rgba(cr, 1, 1, 1, off ? 0.25 : 0.55);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // two dice on the button, turning with the pulse
    const DiceColour white{{0.98, 0.98, 0.97}, {0.12, 0.30, 0.18}};
    const DiceColour grey{{0.80, 0.80, 0.80}, {0.45, 0.45, 0.46}};
    for (int d = 0; d < 2; ++d) {
        cairo_save(cr);
        cairo_translate(cr, 42 + d * 38, 42 + (d ? 4 : -2));
        cairo_rotate(cr,
                     (d ? 0.25 : -0.2) + (off ? 0 : 0.12 * std::sin(frame / 8.0 * 2 * M_PI + d)));
        paintDieFace(cr, 32, off ? grey : white, d ? 3 : 5);
        cairo_restore(cr);
    }
    // the badge for the number of rolls left
    cairo_arc(cr, kRollBadgeX, kRollBadgeY + 2, kRollBadgeR, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, kRollBadgeX, kRollBadgeY, kRollBadgeR, 0, 2 * M_PI);
    if (off) {
        cairo_set_source_rgb(cr, 0.84, 0.84, 0.85);
    } else {
        cairo_set_source_rgb(cr, 0.99, 0.99, 0.97);
    }
    cairo_fill(cr);
    // The disabled look stands still on the frame of its rolls left (a full turn, a finished
    // game, or two left while an announcement must come first).
    const int number = off ? std::min(frame, 3) : 4 - look;
    if (off) {
        cairo_set_source_rgb(cr, 0.24, 0.24, 0.25);
    } else {
        cairo_set_source_rgb(cr, 0.055, 0.33, 0.16);
    }
    centredText(cr, std::to_string(number), kRollBadgeX, kRollBadgeY, 34, true);
    cairo_new_path(cr);  // the dots below start no line from the text's end
    // a dark plate under the badge for the game's words on what the number counts
    roundedRect(cr, 90, 76, 60, 22, 11);
    cairo_set_source_rgba(cr, 0, 0, 0, off ? 0.45 : 0.4);
    cairo_fill(cr);
    // rolls left, as dots under the dice
    const int left = off ? 0 : 4 - look;
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, 38 + k * 22, 84, 7, 0, 2 * M_PI);
        if (k < left) {
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_fill(cr);
        } else {
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
}

// A new game of one or four columns: a small sheet with a plus; frame 1 adds a star.
void paintNewGame(cairo_t* cr, int type, int frame, double s) {
    const double k = s / 64.0;
    cairo_scale(cr, k, k);
    roundedRect(cr, 4, 4, 56, 56, 14);
    verticalGradient(cr, 4, 4, 56, 56, {0.98, 0.98, 0.96}, {0.86, 0.88, 0.92});
    roundedRect(cr, 4, 4, 56, 56, 14);
    cairo_set_source_rgba(cr, 0.16, 0.22, 0.42, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // the sheet's columns on the left, the game type written beside them
    const int cols = type == 1 ? 1 : 4;
    const double cw = type == 1 ? 10 : 4.5, gap = 1.5;
    const double x0 = 20 - (cols * cw + (cols - 1) * gap) / 2;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < 5; ++r) {
            cairo_rectangle(cr, x0 + c * (cw + gap), 12 + r * 8, cw, 6);
        }
    }
    cairo_set_source_rgba(cr, 0.16, 0.22, 0.42, 0.55);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.12, 0.17, 0.36);
    centredText(cr, type == 1 ? "1" : "4", 45, 21, 27, true);
    cairo_set_source_rgb(cr, 0.10, 0.55, 0.25);
    cairo_arc(cr, 45, 46, 9.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 39.5, 46);
    cairo_line_to(cr, 50.5, 46);
    cairo_move_to(cr, 45, 40.5);
    cairo_line_to(cr, 45, 51.5);
    cairo_stroke(cr);
    if (frame == 1) {
        cairo_set_source_rgb(cr, 0.98, 0.76, 0.10);
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 5 : 11;
            const double px = 16 + r * std::cos(a), py = 16 + r * std::sin(a);
            i ? cairo_line_to(cr, px, py) : cairo_move_to(cr, px, py);
        }
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// Undo: a turning arrow, dim when nothing can be undone.
void paintUndo(cairo_t* cr, int frame, double s) {
    const double k = s / 64.0;
    cairo_scale(cr, k, k);
    roundedRect(cr, 4, 4, 56, 56, 14);
    if (frame == 1) {
        verticalGradient(cr, 4, 4, 56, 56, {1.0, 0.86, 0.45}, {0.95, 0.66, 0.15});
    } else {
        verticalGradient(cr, 4, 4, 56, 56, {0.80, 0.80, 0.80}, {0.66, 0.66, 0.68});
    }
    const double ink = frame == 1 ? 0.18 : 0.50;
    cairo_set_source_rgb(cr, ink, ink, ink);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 34, 36, 14, -M_PI * 0.95, M_PI * 0.55);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 30);
    cairo_line_to(cr, 21, 22);
    cairo_line_to(cr, 25, 35);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Corner die, turning once the game has begun.
void paintCornerDie(cairo_t* cr, int frame, bool dark) {
    const DiceColour c = dark ? DiceColour{{0.90, 0.92, 0.86}, {0.19, 0.24, 0.25}}
                              : DiceColour{{0.16, 0.24, 0.48}, {1, 1, 1}};
    cairo_translate(cr, 28, 27);
    cairo_rotate(cr, frame / 12.0 * M_PI / 2);
    paintDieFace(cr, 34, c, frame / 2 % 6 + 1);
}

void paintStar(cairo_t* cr, int frame) {
    cairo_set_source_rgb(cr, frame ? 1.0 : 0.92, frame ? 0.84 : 0.66, frame ? 0.30 : 0.06);
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 10 : 24;
        const double px = 28 + r * std::cos(a), py = 28 + r * std::sin(a);
        i ? cairo_line_to(cr, px, py) : cairo_move_to(cr, px, py);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The card of a finished game over the dice column, its arrow pointing up to the
// new-game controls under the roll button.
void paintGameOverCard(cairo_t* cr, int) {
    const double w = 148, h = 770;
    softShadow(cr, 2, 4, w - 4, h - 8, 20, 0.4);
    roundedRect(cr, 2, 2, w - 4, h - 6, 20);
    verticalGradient(cr, 2, 2, w - 4, h - 6, {0.12, 0.17, 0.32}, {0.07, 0.10, 0.20});
    roundedRect(cr, 2, 2, w - 4, h - 6, 20);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1.0, 0.84, 0.47);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 51, 62);
    cairo_line_to(cr, 51, 14);
    cairo_stroke(cr);
    cairo_move_to(cr, 37, 28);
    cairo_line_to(cr, 51, 12);
    cairo_line_to(cr, 65, 28);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 20, 220);
    cairo_line_to(cr, w - 20, 220);
    cairo_stroke(cr);
}

void paintPlanet(cairo_t* cr, int) {
    const double c = 60, r = 34;
    cairo_pattern_t* body = cairo_pattern_create_radial(c - 12, c - 12, 4, c, c, r);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.86, 0.62);
    cairo_pattern_add_color_stop_rgb(body, 0.6, 0.86, 0.46, 0.30);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.36, 0.14, 0.22);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, 56, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.80, 0.86, 1.0, 0.8);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void addGameControls(Strips& strips) {
    for (int look = 0; look < 4; ++look) {
        strips.add("spr_ButtonRoll_" + std::to_string(look),
                   {8, 164, 110, [look](cairo_t* cr, int f) { paintRoll(cr, look, f); }});
    }
    for (int type : {1, 4}) {
        const std::string n = "spr_ToolbarGameNew" + std::to_string(type);
        strips.add(n, {2, 64, 64, [type](cairo_t* cr, int f) { paintNewGame(cr, type, f, 64); }});
        strips.add(n + "S",
                   {2, 50, 50, [type](cairo_t* cr, int f) { paintNewGame(cr, type, f, 50); }});
    }
    strips.add("spr_ToolbarGameUndo",
               {2, 64, 64, [](cairo_t* cr, int f) { paintUndo(cr, f, 64); }});
    strips.add("spr_ToolbarGameUndoS",
               {2, 50, 50, [](cairo_t* cr, int f) { paintUndo(cr, f, 50); }});
    strips.add("spr_CornerIconDiceL",
               {12, 56, 54, [](cairo_t* cr, int f) { paintCornerDie(cr, f, false); }});
    strips.add("spr_CornerIconDiceD",
               {12, 56, 54, [](cairo_t* cr, int f) { paintCornerDie(cr, f, true); }});
    strips.add("spr_CornerIconStarr", {2, 56, 54, paintStar});
    strips.add("spr_Planet01", {1, 120, 120, paintPlanet});
    strips.add("spr_GameOverCard", {1, 148, 770, paintGameOverCard});
}

void addGame(Strips& strips) {
    addGameTable(strips);
    addGameDice(strips);
    addGameControls(strips);
}

}  // namespace zubrel::art

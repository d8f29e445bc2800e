#pragma once
// The pictures of the game screen.
#include "art/Paint.h"
#include "platform/Strips.h"

namespace zubrel::art {

void addGame(Strips& strips);
void addGameDice(Strips& strips);
void addGameTable(Strips& strips);
void addGameControls(Strips& strips);

// One table theme: the surface under the sheet, the paper, its ink and the cell fills.
struct GameTheme {
    Rgb surfaceTop, surfaceBottom;
    Rgb paper;
    double paperAlpha;
    Rgb ink;
    Rgb locked, open, entered, sum, ready;
    bool lightInk;  // light marks on a dark sheet
};
const GameTheme& gameTheme(int theme);
// The ink of the faint score an open cell would take: the sheet's own colour (a dark teal
// on the chalkboard), never the black of an entered score, and dark enough to read on the
// cell's face.
Rgb previewInk(int theme);

// Dice bodies of the twelve colours and their pips; lightness steps apart so that the
// colours stay apart without hue.
struct DiceColour {
    Rgb body, pip;
};
const DiceColour& diceColour(int colour);
// A die face (1..6, 0 blank) of side s centred on 0, 0.
void paintDieFace(cairo_t* cr, double s, const DiceColour& c, int face);

}  // namespace zubrel::art

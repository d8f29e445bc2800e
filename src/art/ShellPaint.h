#pragma once
// The look shared by the shell, the welcome and the save-game screens: the green felt
// and white sheet of the classic table, and the small line icons.
#include "art/Paint.h"

namespace zubrel::art {

inline const Rgb kFeltTop{0.12, 0.36, 0.24}, kFeltBottom{0.06, 0.22, 0.14};
inline const Rgb kSheet{0.98, 0.98, 0.96}, kNavy{0.16, 0.24, 0.48}, kGold{1.0, 0.88, 0.45};
inline const Rgb kGreenButton{0.14, 0.42, 0.25};

// The felt of the table with a soft light in its middle.
void paintFelt(cairo_t* cr, double w, double h);
// A white sheet with a shadow, as the score sheet lies on the table.
void paintSheet(cairo_t* cr, double x, double y, double w, double h, double r);
// A rounded button with a top light; pressed looks flatter.
void paintButton(cairo_t* cr, double w, double h, Rgb body, bool enabled);
// The round 64-pixel way-back button with its arrow.
void paintBackButton(cairo_t* cr);

enum class Glyph { Menu, Results, Messages, Settings, Help, Exit, Login, Register, Trophy, Duel };
// A line icon in a w x h box, in the given colour.
void paintGlyph(cairo_t* cr, Glyph g, double w, double h, Rgb ink);

// The disc of a place in a 46 px cell: gold, silver, bronze (frames 0-2), else plain, on
// its shadow. The disc stays the current path, for a ring around it.
void paintPlaceDisc(cairo_t* cr, int frame);

}  // namespace zubrel::art

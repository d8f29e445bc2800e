#pragma once

#include <string_view>

// The room a news line takes on the game's messages screen. The screen draws each line at
// its offset below the top of a text area 616 px wide and 800 px high, in DejaVu Sans of
// 22 px with rows 26 px apart, and wraps it at blanks ("#" starts a new row). A line that
// does not fit even wrapped would be cut off: the operator is told instead.
namespace zubrel::server::news {

inline constexpr int kTextWidth = 616;
inline constexpr int kTextHeight = 800;
inline constexpr int kRowHeight = 26;

// Width in pixels: ASCII at the font's own advances, other Latin letters as wide as the
// wide capitals, anything else as the widest letter, so that the estimate errs towards
// too wide rather than too narrow.
int textWidth(std::string_view text);
// Rows the text needs wrapped at blanks; a word wider than a row is broken inside.
int rowsNeeded(std::string_view text);
// True when the line, at its offset, ends inside the text area.
bool fits(int posY, std::string_view text);

}  // namespace zubrel::server::news

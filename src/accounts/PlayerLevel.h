#pragma once
// Level colours and the level badge that every list of players shares, and the progress
// of the current player towards the next level.
#include "core/App.h"

namespace zubrel {

namespace accounts {

// The whole part of level / 10, at most ColorPlayerLevelCount - 1 (and never below 0): it
// picks the colour, the frame picture and the progress bar picture.
int levelColorIndex(const App& app, int level);
Color levelColor(const App& app, int level);
// PlayerXPOver / PlayerDiffNext, 0 while PlayerDiffNext is 0 and kept inside 0..1 so a bar
// never runs past its end.
float levelProgress(const App& app);
// XP at which the current level began and at which the next one begins.
int levelXpFrom(const App& app);
int levelXpTo(const App& app);

// Draws the frame picture of the level at x, y in size x size and its number in the level
// colour; no number for level 0 unless zeroShown.
void drawLevelBadge(const App& app, Canvas& canvas, int level, float x, float y, float size,
                    bool zeroShown);

}  // namespace accounts

}  // namespace zubrel

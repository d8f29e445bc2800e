#pragma once

#include <cstdint>

namespace zubrel::server {

// XP a single game earns by its result band (type 4 from 1000, type 1 from 230; each band
// doubles the one below). Only the three best of a player's day per game type count; the
// store applies that.
int gameXp(int gameType, int result);

// Where a player stands: the level reached, XP since its threshold, and the XP between its
// threshold and the next one.
struct LevelStanding {
    std::int64_t level = 0;
    std::int64_t xpOver = 0;
    std::int64_t diffNext = 0;
};

// Level L begins at 10 * L * L XP: level 1 at 10, level 10 at 1000 (a few weeks of good
// daily play), level 50 at 25000 (a long goal).
std::int64_t levelThreshold(std::int64_t level);
LevelStanding levelFor(std::int64_t xp);

}  // namespace zubrel::server

#pragma once

#include <array>
#include <cstdint>

namespace zubrel::server {

// XP a single game earns by its result band (type 4 from 1000, type 1 from 230; each band
// doubles the one below). Only the three best of a player's day per game type count (DayBests).
int gameXp(int gameType, int result);

// The three best game XP of a player's day and game type, best first: the day's XP is their
// sum. A better game takes its place among them and the weakest drops out.
struct DayBests {
    std::array<std::int64_t, 3> xp{};
    std::int64_t sum() const { return xp[0] + xp[1] + xp[2]; }
    // False when the game is not among the three best: nothing changes then.
    bool take(std::int64_t gameXp);
};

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

/*
 * Turns game results into XP and total XP into levels, and keeps a day's three best games sorted
 * so that a new game needs comparing only with the weakest.
 */
#include "rules/Experience.h"

#include <utility>

namespace zubrel::server {

int gameXp(int gameType, int result) {
    // The lowest band's floor, its width, its XP and the number of bands.
    int floor = gameType == 4 ? 1000 : 230;
    int width = gameType == 4 ? 100 : 40;
    int xp = gameType == 4 ? 4 : 1;
    if (result < floor) return 0;
    // Type 4 with 1250 is in band 2, so it earns 4 << 2 = 16 XP; from 1600 on, the cap of 6 holds
    // it at 256.
    int band = (result - floor) / width;
    if (band > 6) band = 6;
    return xp << band;
}

std::int64_t levelThreshold(std::int64_t level) {
    return 10 * level * level;
}

LevelStanding levelFor(std::int64_t xp) {
    LevelStanding s;
    if (xp < 0) xp = 0;
    while (levelThreshold(s.level + 1) <= xp) ++s.level;
    s.xpOver = xp - levelThreshold(s.level);
    s.diffNext = levelThreshold(s.level + 1) - levelThreshold(s.level);
    return s;
}

bool DayBests::take(std::int64_t gameXp) {
    if (gameXp <= xp[2]) return false;
    xp[2] = gameXp;
    for (int i = 2; i > 0 && xp[i] > xp[i - 1]; --i) std::swap(xp[i], xp[i - 1]);
    return true;
}

}  // namespace zubrel::server

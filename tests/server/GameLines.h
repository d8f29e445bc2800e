#pragma once

// Builds finished score tables and writes them as the game's upload line, independently of
// the service's own parser.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/Game.h"

namespace zubrel::server::testing {

// The entries of one column; the sums follow from them.
struct ColumnPlay {
    std::array<int, 6> count{3, 3, 3, 3, 3, 3};  // dice shown in Ones..Sixes
    int maximum = 25, minimum = 8;
    int tris = 22, straight = 35, full = 58, poker = 0, zubrel = 0;
};

inline void writeColumn(std::array<int, kCells>& cells, int column, const ColumnPlay& p) {
    int* c = cells.data() + column * kRows;
    int first = 0;
    for (int r = 0; r < 6; ++r) first += c[r] = (r + 1) * p.count[r];
    if (first >= 60) first += 30;
    c[6] = first;
    c[7] = p.maximum;
    c[8] = p.minimum;
    c[9] = c[0] * (p.maximum - p.minimum);
    c[10] = p.tris;
    c[11] = p.straight;
    c[12] = p.full;
    c[13] = p.poker;
    c[14] = p.zubrel;
    c[15] = p.tris + p.straight + p.full + p.poker + p.zubrel;
    c[16] = c[6] + c[9] + c[15];
}

// Recomputes every sum and the result from the entries, as the game would.
inline void resum(GameRecord& g) {
    g.result = 0;
    for (int col = 0; col < kColumns; ++col) {
        int* c = g.cells.data() + col * kRows;
        if (c[16] < -199) continue;
        int first = 0;
        for (int r = 0; r < 6; ++r) first += c[r];
        c[6] = first >= 60 ? first + 30 : first;
        c[9] = c[0] * (c[7] - c[8]);
        c[15] = c[10] + c[11] + c[12] + c[13] + c[14];
        c[16] = c[6] + c[9] + c[15];
        g.result += c[16];
    }
}

// A finished game of the type: type 1 plays column 1 only.
inline GameRecord finishedGame(int type, std::int64_t player, std::int64_t localId,
                               const ColumnPlay& play = {}) {
    GameRecord g;
    g.gameType = type;
    g.playerId = player;
    g.localId = localId;
    g.played = {2024, 3, 5, 9, 7, 3};
    g.sent = {2024, 3, 6, 10, 0, 0};
    g.cells.fill(-301);
    g.result = 0;
    for (int col = 0; col < kColumns; ++col) {
        if (type == 1 && col != 1) continue;
        writeColumn(g.cells, col, play);
        g.result += g.cells[col * kRows + 16];
    }
    return g;
}

inline std::string field(int value, int width) {
    if (value < -199) return "N" + std::string(width - 1, '_');
    std::string digits = std::to_string(std::abs(value));
    if (value < 0) digits = "-" + digits;
    return std::string(width - digits.size(), '0') + digits;
}

inline std::string stamp(const DateTime& t) {
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d_%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return b;
}

inline std::string uploadLine(const GameRecord& g) {
    static constexpr int kWidths[kRows] = {1, 2, 2, 2, 2, 2, 3, 2, 2, 4, 2, 2, 2, 2, 2, 3, 4};
    std::string line = "0002" + std::to_string(g.gameType) + field(int(g.localId), 10) +
                       field(int(g.playerId), 10) + stamp(g.played) + stamp(g.sent) +
                       field(g.result, 4) + "1";
    for (int i = 0; i < kCells; ++i) line += field(g.cells[i], kWidths[i % kRows]);
    return line + "L";
}

}  // namespace zubrel::server::testing

// The service's upload line and table check, against the game's own scoring. Both ways:
// a game the service accepts is one the game's scoring can produce entry by entry, and a
// game played to the end from any dice is accepted as the game sends it.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "FuzzApp.h"
#include "game/Scoring.h"
#include "game/Table.h"
#include "net/UploadLine.h"
#include "rules/TableCheck.h"
#include "rules/UploadLine.h"

using namespace zubrel;

namespace {

constexpr int kEntryRows[] = {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14};

using Dice = std::array<int, 5>;

// For each entry row, a throw that scores each score the game's scoring can give there.
const std::map<int, std::map<int, Dice>>& throwsFor() {
    static const std::map<int, std::map<int, Dice>> table = [] {
        std::map<int, std::map<int, Dice>> t;
        fuzz::FuzzApp f;
        Dice d{1, 1, 1, 1, 1};
        for (d[0] = 1; d[0] <= 6; ++d[0])
            for (d[1] = d[0]; d[1] <= 6; ++d[1])
                for (d[2] = d[1]; d[2] <= 6; ++d[2])
                    for (d[3] = d[2]; d[3] <= 6; ++d[3])
                        for (d[4] = d[3]; d[4] <= 6; ++d[4])
                            for (int row : kEntryRows) {
                                f.app.game.DiceTable = {d[0], d[1], d[2], d[3], d[4]};
                                game::scoreRow(f.app, 1, row);
                                t[row].emplace(f.app.game.MainTable[1][row], d);
                            }
        return t;
    }();
    return table;
}

bool played(int gameType, int column) {
    return gameType == 4 || column == 1;
}

// The accepted game, entered row by row with the game's scoring; false when an entry is
// one no throw scores.
bool replay(const server::GameRecord& g, App& app) {
    game::resetTable(app);
    for (int column = 0; column < 4; ++column) {
        if (!played(g.gameType, column)) continue;
        for (int row : kEntryRows) {
            const int score = g.cells[static_cast<std::size_t>(column * 17 + row)];
            const auto& scores = throwsFor().at(row);
            const auto it = scores.find(score);
            if (it == scores.end()) return false;
            const Dice& d = it->second;
            app.game.DiceTable = {d[0], d[1], d[2], d[3], d[4]};
            game::scoreRow(app, column, row);
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    if (const auto game = server::parseUploadLine(line); game && server::isPossibleGame(*game)) {
        fuzz::require(replay(*game, f.app), "an accepted entry is one the dice can score", line);
        for (int column = 0; column < 4; ++column) {
            if (!played(game->gameType, column)) continue;
            for (int row = 0; row < 17; ++row) {
                fuzz::require(f.app.game.MainTable[column][row] ==
                                  game->cells[static_cast<std::size_t>(column * 17 + row)],
                              "an accepted table adds up as the game adds it", line);
            }
        }
        fuzz::require(f.app.game.Result == game->result, "an accepted result is the game's total",
                      line);
    }

    // The bytes as the throws of a whole game of either type.
    if (size < 1) return 0;
    const int gameType = data[0] % 2 ? 4 : 1;
    App& app = f.app;
    game::resetTable(app);
    std::size_t at = 1;
    for (int column = 0; column < 4; ++column) {
        if (!played(gameType, column)) continue;
        for (int row : kEntryRows) {
            for (int& face : app.game.DiceTable) face = 1 + (at < size ? data[at++] : 0) % 6;
            game::scoreRow(app, column, row);
        }
    }
    ResultRecord r;
    r.SavedID = 7;
    r.SavedGameType = gameType;
    r.SavedPlayerZPN = "42";
    r.SavedName = "Ana";
    r.SavedResult = app.game.Result;
    r.SavedYear = 2026;
    r.SavedMonth = 3;
    r.SavedDay = 5;
    r.SavedHour = 9;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 17; ++row)
            r.SavedMainTable[static_cast<std::size_t>(column * 17 + row)] =
                app.game.MainTable[column][row];
    const std::string sent = net::uploadLine(r, DateTime{2026, 3, 5, 10, 0, 0});
    const auto back = server::parseUploadLine(sent);
    fuzz::require(back.has_value(), "the service reads the line the game sends", sent);
    fuzz::require(server::isPossibleGame(*back), "a finished game is accepted", sent);
    fuzz::require(back->result == r.SavedResult && back->localId == 7 && back->gameType == gameType,
                  "the line carries the game's fields", sent);
    return 0;
}

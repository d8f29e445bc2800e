#include "Replies.h"

#include "FixedWidth.h"

namespace zubrel::server::replies {
namespace {

using fixed::number;

constexpr const char* kLineEnd = "<br>";

// Player number, XP, level, XP over the level, XP to the next: five fields of ten.
std::string standingFields(const PlayerRecord& player, const LevelStanding& standing) {
    return number(player.id, 10) + " " + number(player.xp, 10) + " " + number(standing.level, 10) +
           " " + number(standing.xpOver, 10) + " " + number(standing.diffNext, 10);
}

}  // namespace

std::string shortReply(const std::string& code) {
    return " " + code;
}

std::string find(const PlayerRecord& player, const LevelStanding& standing) {
    std::string out = " ";
    out += standingFields(player, standing);
    out += ' ';
    out += fixed::text(player.email, 60);
    out += kLineEnd;
    return out;
}

std::string attributes(const PlayerRecord& player, const LevelStanding& standing) {
    // Only the asking player's line, and never a password: the field is filler only.
    return number(1, 10) + kLineEnd + standingFields(player, standing) + " " + fixed::filler(20) +
           " " + fixed::text(player.email, 60) + kLineEnd;
}

std::string upload(std::int64_t localId, std::int64_t gameId, std::int64_t xp,
                   const LevelStanding& standing) {
    return number(localId, 10) + number(gameId, 10) + " " + number(xp, 10) + " " +
           number(standing.level, 10) + " " + number(standing.xpOver, 10) + " " +
           number(standing.diffNext, 10) + kLineEnd;
}

std::string games(const std::vector<StoredGame>& rows) {
    std::string out = number(static_cast<std::int64_t>(rows.size()), 4) + kLineEnd;
    for (const auto& row : rows) {
        const auto& g = row.game;
        const auto& t = g.played;
        std::string line;
        line.reserve(357 + 8);
        for (const std::string& part : {number(row.id, 10),
                                        std::string(" "),
                                        std::to_string(g.gameType),
                                        std::string(" "),
                                        number(t.year, 4),
                                        std::string("-"),
                                        number(t.month, 2),
                                        std::string("-"),
                                        number(t.day, 2),
                                        std::string(" "),
                                        number(t.hour, 2),
                                        std::string(":"),
                                        number(t.minute, 2),
                                        std::string(":"),
                                        number(t.second, 2),
                                        std::string("   "),
                                        number(g.playerId, 8),
                                        std::string(" "),
                                        fixed::text(row.playerName, 30),
                                        std::string(" "),
                                        number(g.result, 4),
                                        std::string(" ")})
            line += part;
        for (int cell : g.cells) line += number(hasValue(cell) ? cell : kEmptyCell, 4);
        line += ' ';
        line += number(levelFor(row.playerXp).level, 4);
        out += line;
        out += kLineEnd;
    }
    return out;
}

}  // namespace zubrel::server::replies

/*
 * Builds the reply bodies as text of fixed-width fields, which the game reads by position. Widths,
 * blanks and "<br>" line ends are therefore the protocol: a field one character wider shifts
 * everything after it. The functions only format what they are given and keep no state.
 */
#include "endpoints/Replies.h"

#include "base/FixedWidth.h"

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
    // The two numbers stand side by side with no blank between them, unlike the fields after them.
    return number(localId, 10) + number(gameId, 10) + " " + number(xp, 10) + " " +
           number(standing.level, 10) + " " + number(standing.xpOver, 10) + " " +
           number(standing.diffNext, 10) + kLineEnd;
}

std::string games(const std::vector<StoredGame>& rows) {
    using fixed::appendNumber;
    std::string out;
    // The first 8 are the count line: a field of four and the four characters of "<br>". The
    // estimate only saves regrowing the string; the text does not depend on it.
    out.reserve(8 + rows.size() * (357 + 8));
    // With no rows the reply is still this one line, a count of zero, as for an unknown
    // tournament.
    appendNumber(out, static_cast<std::int64_t>(rows.size()), 4);
    out += kLineEnd;
    for (const auto& row : rows) {
        const auto& g = row.game;
        const auto& t = g.played;
        appendNumber(out, row.id, 10);
        out += ' ';
        appendNumber(out, g.gameType, 1);
        out += ' ';
        appendNumber(out, t.year, 4);
        out += '-';
        appendNumber(out, t.month, 2);
        out += '-';
        appendNumber(out, t.day, 2);
        out += ' ';
        appendNumber(out, t.hour, 2);
        out += ':';
        appendNumber(out, t.minute, 2);
        out += ':';
        appendNumber(out, t.second, 2);
        out += "   ";
        appendNumber(out, g.playerId, 8);
        out += ' ';
        fixed::appendText(out, row.playerName, 30);
        out += ' ';
        appendNumber(out, g.result, 4);
        out += ' ';
        // A cell without a value still writes its field of four, so the cells after it keep their
        // positions.
        for (int cell : g.cells) appendNumber(out, hasValue(cell) ? cell : kEmptyCell, 4);
        out += ' ';
        // The level is worked out from the player's XP at each read, so it follows the XP the row
        // carries.
        appendNumber(out, levelFor(row.playerXp).level, 4);
        out += kLineEnd;
    }
    return out;
}

}  // namespace zubrel::server::replies

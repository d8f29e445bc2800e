/*
 * Turns one fixed-width upload line into a GameRecord and judges whether its times can be true.
 * parseUploadLine tests the length and the fixed characters first, then cuts out each field by its
 * offset and hands it to a small reader; a reader that answers nullopt ends the parse.
 * isPlausibleUpload works on the resulting record and compares its times as seconds through
 * secondsSinceEpoch, which relies on the dates having passed dateTimeField.
 */
#include "rules/UploadLine.h"

#include <charconv>
#include <chrono>

namespace zubrel::server {
namespace {

constexpr std::size_t kLineLength = 225;
// The widths of one column add up to 39, so the 156 characters from offset 68 up to the closing L
// at 224 hold four columns.
constexpr int kRowWidths[kRows] = {1, 2, 2, 2, 2, 2, 3, 2, 2, 4, 2, 2, 2, 2, 2, 3, 4};

bool isDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::int64_t> unsignedField(std::string_view s) {
    // from_chars would accept a leading minus, so the digits are checked first; its own error then
    // covers a number too large for 64 bits.
    if (!isDigits(s)) return std::nullopt;
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// A signed field as the game fills it: zeros on the left, then the sign, then the digits
// ("0-5").
std::optional<int> signedField(std::string_view s) {
    // The loop stops at the last character, so "000" still leaves a "0" to read, while "00-"
    // leaves no digits and is refused. The field must not be empty.
    std::size_t i = 0;
    while (i + 1 < s.size() && s[i] == '0') ++i;
    bool negative = s[i] == '-';
    if (negative) ++i;
    auto digits = s.substr(i);
    auto v = unsignedField(digits);
    if (!v) return std::nullopt;
    return static_cast<int>(negative ? -*v : *v);
}

// A cell: "N" and "_" up to the width when empty, else a signed field.
std::optional<int> cellField(std::string_view s) {
    if (s[0] == 'N') {
        for (char c : s.substr(1))
            if (c != '_') return std::nullopt;
        return kEmptyCell;
    }
    return signedField(s);
}

// "2024-03-05_09:07:03"
std::optional<DateTime> dateTimeField(std::string_view s) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != '_' || s[13] != ':' ||
        s[16] != ':')
        return std::nullopt;
    auto part = [&](std::size_t at, std::size_t width) {
        // -1 marks a part that is not all digits and leaves the refusal to the calendar check
        // below.
        return unsignedField(s.substr(at, width)).value_or(-1);
    };
    DateTime t{static_cast<int>(part(0, 4)),  static_cast<int>(part(5, 2)),
               static_cast<int>(part(8, 2)),  static_cast<int>(part(11, 2)),
               static_cast<int>(part(14, 2)), static_cast<int>(part(17, 2))};
    if (!isRealDateTime(t)) return std::nullopt;
    return t;
}

}  // namespace

std::int64_t secondsSinceEpoch(const DateTime& t) {
    using namespace std::chrono;
    // Whole days since 1970-01-01, so 1970-01-02 00:00:01 comes out as 86401.
    const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                        std::chrono::day{static_cast<unsigned>(t.day)}};
    return day.time_since_epoch().count() * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

bool isPlausibleUpload(const GameRecord& game, std::int64_t now) {
    const std::int64_t played = secondsSinceEpoch(game.played);
    const std::int64_t sent = secondsSinceEpoch(game.sent);
    return game.localId >= 1 && played >= secondsSinceEpoch(kEarliestPlay) &&
           played <= now + kFutureSlack && played <= sent + kClockChangeSlack;
}

std::optional<GameRecord> parseUploadLine(std::string_view line) {
    if (line.size() != kLineLength) return std::nullopt;
    if (line.substr(0, 4) != "0002" || line[67] != '1' || line[224] != 'L') return std::nullopt;

    GameRecord game;
    if (line[4] == '1')
        game.gameType = 1;
    else if (line[4] == '4')
        game.gameType = 4;
    else
        return std::nullopt;

    auto localId = unsignedField(line.substr(5, 10));
    auto player = unsignedField(line.substr(15, 10));
    auto played = dateTimeField(line.substr(25, 19));
    auto sent = dateTimeField(line.substr(44, 19));
    auto result = signedField(line.substr(63, 4));
    if (!localId || !player || !played || !sent || !result) return std::nullopt;
    game.localId = *localId;
    game.playerId = *player;
    game.played = *played;
    game.sent = *sent;
    game.result = *result;

    std::size_t at = 68;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            auto cell = cellField(line.substr(at, kRowWidths[row]));
            if (!cell) return std::nullopt;
            // Cells are stored column after column, as they stand in the line: with 17 rows,
            // column 1 begins at index 17.
            game.cells[column * kRows + row] = *cell;
            at += kRowWidths[row];
        }
    }
    return game;
}

}  // namespace zubrel::server

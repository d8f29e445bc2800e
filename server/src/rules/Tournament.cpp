/*
 * Works out a tournament's status, places, stars and XP, converts times and builds the fixed-width
 * replies. settle() takes the standings best first, gives equal results one place and derives
 * stars and XP from it. Stars fall evenly from the full value to the last place's share, while XP
 * halves every five places and ends after the 16th. Times are held as Unix seconds and become
 * calendar fields for reading and printing; both directions count years from March.
 */
#include "rules/Tournament.h"

#include <charconv>
#include <cmath>

#include "base/FixedWidth.h"
#include "rules/Experience.h"

namespace zubrel::server::tournament {
namespace {

using fixed::number;

constexpr const char* kLineEnd = "<br>";

// Days from 1970-01-01 to a civil date and back (Howard Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // With the year starting in March, January and February belong to the year before and a leap
    // day comes last, so the month lengths need no leap-year case.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The fraction gives the days before a month, counted from March: for May it is (153 * 2 + 2)
    // / 5 = 61, March's 31 plus April's 30.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

std::optional<int> digits(std::string_view s) {
    int v = 0;
    // from_chars would accept a leading minus, so the characters are checked first; it refuses an
    // empty or overflowing text by itself.
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// "YYYY-MM-DD HH:MM:SS": the game reads the six numbers by position.
std::string dateTimeField(std::int64_t unixSeconds) {
    const DateTime t = toCivil(unixSeconds);
    return number(t.year, 4) + "-" + number(t.month, 2) + "-" + number(t.day, 2) + " " +
           number(t.hour, 2) + ":" + number(t.minute, 2) + ":" + number(t.second, 2);
}

// Stars as the game reads them: a decimal number with two places, zero-filled to ten.
std::string starsField(std::int64_t cents) {
    return number(cents / 100, 7) + "." + number(cents % 100, 2);
}

// Rounds half up, as the experience-rules screen shows the place tables.
int placeXp(double first, int place) {
    if (place < 1 || place > 16) return 0;
    // With 128 for the first place, the second gets 128 * 2^-0.2 = 111.43, rounded to 111, and the
    // sixth exactly half, 64.
    return static_cast<int>(std::floor(first * std::pow(2.0, -(place - 1) / 5.0) + 0.5));
}

}  // namespace

int statusAt(const Tournament& t, std::int64_t now) {
    // settled wins over the clock, so a tournament settled before its end is finished. The bounds
    // are strict: at begin itself it has not started, and at end itself it still runs.
    if (t.settled || now > t.end) return kFinished;
    if (now > t.begin) return kRunning;
    return kNotStarted;
}

std::int64_t toUnix(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime toCivil(std::int64_t unixSeconds) {
    // Division truncates towards zero, so negative times are shifted to round down; -1 gives day
    // -1 and second 86399, the last second of 1969.
    std::int64_t days = unixSeconds >= 0 ? unixSeconds / 86400 : (unixSeconds - 86399) / 86400;
    std::int64_t secs = unixSeconds - days * 86400;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    DateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

std::optional<std::int64_t> parseMinute(std::string_view s) {
    // The length is tested first, since the fixed positions exist only in a text that is long
    // enough.
    if (s.size() != 16 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':')
        return std::nullopt;
    auto y = digits(s.substr(0, 4)), m = digits(s.substr(5, 2)), d = digits(s.substr(8, 2));
    auto h = digits(s.substr(11, 2)), mi = digits(s.substr(14, 2));
    if (!y || !m || !d || !h || !mi) return std::nullopt;
    // The month's range is tested before daysInMonth, which uses it as an array index.
    if (*y < 1970 || *m < 1 || *m > 12 || *d < 1 || *d > daysInMonth(*y, *m) || *h > 23 || *mi > 59)
        return std::nullopt;
    return toUnix(DateTime{*y, *m, *d, *h, *mi, 0});
}

std::string formatMinute(std::int64_t unixSeconds) {
    const DateTime t = toCivil(unixSeconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return buffer;
}

bool isGoodName(std::string_view name) {
    return !name.empty() && fixed::isCarryableText(name, kNameChars) &&
           name.find('%') == std::string_view::npos;
}

std::vector<int> places(const std::vector<int>& results) {
    std::vector<int> out(results.size());
    // Expects the results in order, as only neighbours are compared: 900, 900, 850 give places 1,
    // 1, 3.
    for (std::size_t i = 0; i < results.size(); ++i)
        out[i] = i > 0 && results[i] == results[i - 1] ? out[i - 1] : static_cast<int>(i) + 1;
    return out;
}

std::int64_t starsCents(int value, int place, int players) {
    if (players <= 0 || place < 1 || place > players) return 0;
    // With value 10 and four players, places 1 to 4 earn 1000, 750, 500 and 250 cents. Multiplying
    // before dividing keeps the fraction until the end.
    return std::int64_t(value) * 100 * (players + 1 - place) / players;
}

int eventPlaceXp(int gameType, int place) {
    return placeXp(gameType == 4 ? 128.0 : 64.0, place);
}

int monthlyPlaceXp(int gameType, int place) {
    return placeXp(gameType == 4 ? 512.0 : 256.0, place);
}

std::vector<SettledPlace> settle(const Tournament& t, const std::vector<StandingRow>& standings) {
    std::vector<int> results;
    for (const auto& row : standings) results.push_back(row.best.game.result);
    const std::vector<int> placed = places(results);
    const int players = static_cast<int>(standings.size());
    std::vector<SettledPlace> out;
    for (std::size_t i = 0; i < standings.size(); ++i) {
        SettledPlace p;
        p.playerId = standings[i].best.game.playerId;
        p.place = placed[i];
        p.result = results[i];
        p.starsCents = starsCents(t.value, p.place, players);
        p.xp = eventPlaceXp(t.gameType, p.place);
        out.push_back(p);
    }
    return out;
}

std::string listReply(const std::vector<Tournament>& list, std::int64_t now) {
    std::string out = number(static_cast<std::int64_t>(list.size()), 10) + kLineEnd;
    for (const Tournament& t : list) {
        out += number(t.id, 10) + " " + fixed::text(t.name, kNameChars) + " " +
               number(t.gameType, 10) + " ";
        // Each of the four times has two blanks after it, where the other fields have one.
        for (std::int64_t time : {t.activeFrom, t.activeTo, t.begin, t.end})
            out += dateTimeField(time) + "  ";
        out += number(statusAt(t, now), 10) + " " + number(t.maxGames, 10) + " " +
               number(t.value, 10) + kLineEnd;
    }
    return out;
}

std::string entriesReply(const std::vector<TournamentEntry>& entries) {
    std::string out = number(static_cast<std::int64_t>(entries.size()), 10) + kLineEnd;
    for (const TournamentEntry& e : entries)
        out += number(e.id, 10) + " " + number(e.tournamentId, 10) + " " + number(e.playerId, 10) +
               " " + number(e.status, 10) + " " + number(e.gamesLeft, 10) + kLineEnd;
    return out;
}

std::string starsReply(const std::vector<StarsRow>& rows) {
    std::string out = number(static_cast<std::int64_t>(rows.size()), 4) + kLineEnd;
    // Rows are numbered in the order given; nothing is sorted here, and equal stars still get
    // numbers of their own.
    int n = 0;
    for (const StarsRow& r : rows)
        out += number(++n, 3) + number(r.playerId, 8) + " " + fixed::text(r.playerName, 30) + " " +
               starsField(r.starsCents) + " " + number(r.lastPlace, 8) + " " +
               number(r.lastResult, 8) + " " + number(levelFor(r.playerXp).level, 4) + kLineEnd;
    return out;
}

}  // namespace zubrel::server::tournament

#pragma once
// Tournaments and stars: the records, the rules that follow from the clock, the places and
// what they earn, and the reply layouts the game reads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Game.h"
#include "model/Store.h"

namespace zubrel::server::tournament {

inline constexpr std::size_t kNameChars = 40;
inline constexpr int kMaxGames = 1000;
inline constexpr int kMaxValue = 1000000;
// The game keeps at most this many tournaments and entries of a player.
inline constexpr std::size_t kMaxListed = 1000;
inline constexpr std::size_t kMaxEntries = 100;
// Finished tournaments stay in the list this long, so players can look at the standings.
inline constexpr std::int64_t kListedAfterEnd = 90 * 24 * 60 * 60;
// A game's own clock may be off by this much against the service's when its time of play is
// compared with the start of its tournament game.
inline constexpr std::int64_t kClockSlack = 5 * 60;

// Status as the game reads it: not started up to and including the begin instant, running
// up to and including the end instant, finished after it (or when settled early).
inline constexpr int kNotStarted = 0;
inline constexpr int kRunning = 1;
inline constexpr int kFinished = 9;
int statusAt(const Tournament& t, std::int64_t now);

// A player's entry.
inline constexpr int kJoined = 1;
inline constexpr int kLeft = 2;
inline constexpr int kDone = 9;

// UTC calendar time and Unix seconds.
std::int64_t toUnix(const DateTime& t);
DateTime toCivil(std::int64_t unixSeconds);
// "YYYY-MM-DDTHH:MM", a real calendar minute; the operator's form.
std::optional<std::int64_t> parseMinute(std::string_view text);
std::string formatMinute(std::int64_t unixSeconds);

// A tournament name the list can carry: the news title rules and no "%", which the game
// removes as filling.
bool isGoodName(std::string_view name);

// Places by result, best first; equal results share a place and the next is skipped
// (1, 1, 3). results must be sorted best first.
std::vector<int> places(const std::vector<int>& results);

// Stars of a place in hundredths: the winner gets the tournament's value, place p of n
// players the share (n + 1 - p) / n of it, rounded down to a hundredth.
std::int64_t starsCents(int value, int place, int players);

// XP of a place: events (tournaments) and the monthly scale, places 1 to 16. The monthly
// type-4 place p earns 512 * 2^(-(p - 1) / 5); type 1 half, events a quarter and an eighth.
int eventPlaceXp(int gameType, int place);
int monthlyPlaceXp(int gameType, int place);

// Everything a settlement writes: every player who played, with place, stars and XP.
std::vector<SettledPlace> settle(const Tournament& t, const std::vector<StandingRow>& standings);

// Reply bodies.
std::string listReply(const std::vector<Tournament>& list, std::int64_t now);
std::string entriesReply(const std::vector<TournamentEntry>& entries);
std::string starsReply(const std::vector<StarsRow>& rows);

}  // namespace zubrel::server::tournament

/*
 * Adds, lists, shows, cancels and finishes tournaments for the operator. runTournamentAdmin reads
 * the clock once and uses that moment for the checks and states of the whole command. Except for
 * add, a command settles due tournaments before it reads any, so the states it judges and prints
 * are those left by the settling. Wrong words give 2 with the usage, and a tournament that is
 * absent or in the wrong state gives 1 without it.
 */
#include "admin/TournamentAdmin.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "rules/Settlement.h"
#include "rules/Tournament.h"

namespace zubrel::server {

const char* const kTournamentUsage =
    "       zubrel-server admin [--db FILE] tournament add --name NAME --type 1|4\n"
    "           --active-from TIME --active-to TIME --begin TIME --end TIME --games N --value V\n"
    "       zubrel-server admin [--db FILE] tournament list\n"
    "       zubrel-server admin [--db FILE] tournament show ID\n"
    "       zubrel-server admin [--db FILE] tournament cancel ID\n"
    "       zubrel-server admin [--db FILE] tournament finish ID\n"
    "TIME is YYYY-MM-DDTHH:MM in UTC. A tournament runs after its begin up to and including\n"
    "its end; cancel works only before it begins, finish ends a begun one now and awards\n"
    "its stars.\n";

namespace {

using namespace tournament;

// The 7 skips the blanks that open kTournamentUsage, exactly as many characters as "usage: " has,
// so the columns still line up. Changing that indentation means changing this number.
int wrongUse(std::ostream& err, const std::string& why) {
    // The usage lines are indented to follow the news ones; alone the first one leads.
    err << "zubrel-server admin: " << why << "\nusage: " << (kTournamentUsage + 7);
    return 2;
}

int refused(std::ostream& err, const std::string& why) {
    err << "zubrel-server admin: " << why << "\n";
    return 1;
}

std::optional<std::int64_t> integer(const std::string& s) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The stored flags outrank the clock: a cancelled tournament stays "cancelled" whatever its times
// say, and a settled one is "finished" rather than "ended".
std::string stateOf(const Tournament& t, std::int64_t now) {
    if (t.cancelled) return "cancelled";
    if (t.settled) return "finished";
    switch (statusAt(t, now)) {
        case kNotStarted:
            return "not started";
        case kRunning:
            return "running";
        default:
            return "ended";  // not yet settled
    }
}

// Whole stars and a two-digit rest: 1250 gives "12.50" and 5 gives "0.05". The amount is expected
// not to be negative.
std::string stars(std::int64_t cents) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    return buffer;
}

// Options may come in any order, but each must appear exactly once. Every check comes before
// insertTournament, so a refusal stores nothing.
int add(Store& store, std::int64_t now, const std::vector<std::string>& a, std::ostream& out,
        std::ostream& err) {
    static const char* const kKeys[] = {"--name",  "--type", "--active-from", "--active-to",
                                        "--begin", "--end",  "--games",       "--value"};
    std::map<std::string, std::string> given;
    // Walks the words in pairs, option and value. With an odd count the last option has no
    // partner, which the check on i + 1 reports before a[i + 1] is read.
    for (std::size_t i = 0; i < a.size(); i += 2) {
        const std::string& key = a[i];
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            return wrongUse(err, "unknown option: " + key);
        if (i + 1 >= a.size()) return wrongUse(err, key + " needs a value");
        // emplace leaves an existing entry alone and reports false, which is how a repeated option
        // is noticed.
        if (!given.emplace(key, a[i + 1]).second) return wrongUse(err, key + " given twice");
    }
    // Once this has passed, each given[...] below finds a real entry; operator[] would otherwise
    // quietly create an empty one.
    for (const char* key : kKeys)
        if (!given.count(key)) return wrongUse(err, std::string("missing ") + key);

    Tournament t;
    t.name = given["--name"];
    if (!isGoodName(t.name))
        return wrongUse(err,
                        "a name is 1 to 40 characters of text without \"%\", \"<br>\" or "
                        "control characters");
    if (given["--type"] != "1" && given["--type"] != "4")
        return wrongUse(err, "the type is 1 or 4");
    t.gameType = given["--type"] == "1" ? 1 : 4;
    // times and timeKeys are parallel arrays: position k in one must name the field at position k
    // in the other, so reorder them together.
    std::int64_t* times[] = {&t.activeFrom, &t.activeTo, &t.begin, &t.end};
    const char* timeKeys[] = {"--active-from", "--active-to", "--begin", "--end"};
    for (int k = 0; k < 4; ++k) {
        auto time = parseMinute(given[timeKeys[k]]);
        if (!time) return wrongUse(err, std::string(timeKeys[k]) + " is YYYY-MM-DDTHH:MM (UTC)");
        *times[k] = *time;
    }
    // The active span may be a single moment, as equal times pass, but the playing span may not be
    // empty.
    if (t.activeFrom > t.activeTo) return wrongUse(err, "--active-from is after --active-to");
    if (t.begin >= t.end) return wrongUse(err, "--begin is not before --end");
    // Only the end has to lie ahead, so a tournament whose begin has already passed can still be
    // added. An end equal to now is refused.
    if (t.end <= now) return wrongUse(err, "--end is already past");
    auto games = integer(given["--games"]);
    // The upper limits here and for the value also guard the casts to int below, since integer
    // returns 64 bits.
    if (!games || *games < 1 || *games > kMaxGames)
        return wrongUse(err, "--games is a number from 1 to " + std::to_string(kMaxGames));
    auto value = integer(given["--value"]);
    if (!value || *value < 1 || *value > kMaxValue)
        return wrongUse(err, "--value is a number from 1 to " + std::to_string(kMaxValue));
    t.maxGames = static_cast<int>(*games);
    t.value = static_cast<int>(*value);
    out << store.insertTournament(t) << "\n";
    return 0;
}

int list(Store& store, std::int64_t now, std::ostream& out) {
    out << "id\tstate\ttype\tbegin\tend\tgames\tvalue\tname\n";
    for (const Tournament& t : store.allTournaments())
        out << t.id << "\t" << stateOf(t, now) << "\t" << t.gameType << "\t"
            << formatMinute(t.begin) << "\t" << formatMinute(t.end) << "\t" << t.maxGames << "\t"
            << t.value << "\t" << t.name << "\n";
    return 0;
}

int show(Store& store, const Tournament& t, std::int64_t now, std::ostream& out) {
    out << "tournament " << t.id << ": " << t.name << "\n"
        << "state " << stateOf(t, now) << ", type " << t.gameType << ", " << t.maxGames
        << " games, value " << t.value << "\n"
        << "active " << formatMinute(t.activeFrom) << " to " << formatMinute(t.activeTo)
        << ", playing " << formatMinute(t.begin) << " to " << formatMinute(t.end) << "\n";
    // places works on the bare results in the order of the standings, so placed[i] belongs to
    // rows[i]; sorting or filtering one without the other would give players the wrong places.
    const auto rows = store.standings(t.id);
    std::vector<int> results;
    for (const auto& row : rows) results.push_back(row.best.game.result);
    const auto placed = places(results);
    std::map<std::int64_t, SettledPlace> settled;
    // Settled places are keyed by player id because they are matched to the standings by player,
    // not by position. For an unsettled tournament the map stays empty and the two extra columns
    // are left out.
    if (t.settled)
        for (const auto& p : store.settlement(t.id)) settled[p.playerId] = p;
    out << "place\tplayer\tname\tresult\tgames" << (t.settled ? "\tstars\tXP" : "") << "\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& g = rows[i].best;
        out << placed[i] << "\t" << g.game.playerId << "\t" << g.playerName << "\t" << g.game.result
            << "\t" << rows[i].games;
        // A player in the standings without a settled place gets a shorter row instead of made-up
        // zeros.
        if (auto it = settled.find(g.game.playerId); it != settled.end())
            out << "\t" << stars(it->second.starsCents) << "\t" << it->second.xp;
        out << "\n";
    }
    return 0;
}

}  // namespace

// The words are checked as far as possible before the store is used: unknown commands, a wrong
// count and a malformed id are refused before settleDue can change anything.
int runTournamentAdmin(Store& store, const Clock& clock, const std::vector<std::string>& args,
                       std::ostream& out, std::ostream& err) {
    if (args.empty()) return wrongUse(err, "tournament needs a command");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    const std::int64_t now = clock.now();
    Settlement settlement(store, clock);
    if (command == "add") return add(store, now, rest, out, err);
    if (command == "list") {
        if (!rest.empty()) return wrongUse(err, "tournament list takes nothing more");
        // Settling has to come before the listing, or a tournament that is due would still be
        // shown as "ended".
        settlement.settleDue();
        return list(store, now, out);
    }
    if (command != "show" && command != "cancel" && command != "finish")
        return wrongUse(err, "unknown tournament command: " + command);
    if (rest.size() != 1) return wrongUse(err, "tournament " + command + " needs one id");
    auto id = integer(rest[0]);
    if (!id) return wrongUse(err, "not a tournament id: " + rest[0]);
    // Must run before the lookup: t is used below for its settled flag, which settling may change.
    settlement.settleDue();
    auto t = store.tournamentById(*id);
    if (!t) return refused(err, "no tournament " + rest[0]);

    if (command == "show") return show(store, *t, now, out);
    if (command == "cancel") {
        // The store decides whether cancelling is still possible; t was read beforehand and serves
        // only to name the state in the refusal.
        if (!store.cancelTournament(*id, now))
            return refused(err, "tournament " + rest[0] + " is " + stateOf(*t, now) +
                                    "; only one that has not begun can be cancelled");
        out << "cancelled " << *id << "\n";
        return 0;
    }
    // finish: a settled one stays as it was settled.
    if (t->settled || t->cancelled || statusAt(*t, now) == kNotStarted)
        return refused(err, "tournament " + rest[0] + " is " + stateOf(*t, now) +
                                "; only a begun, unfinished one can be finished");
    // Only a running tournament needs its end moved to now. One whose end has passed without being
    // settled skips endTournament through the && and goes straight on to settling.
    if (statusAt(*t, now) == kRunning && !store.endTournament(*id, now))
        return refused(err, "tournament " + rest[0] + " could not be ended");
    settlement.settleTournament(*id);
    out << "finished " << *id << "\n";
    // Read again because t dates from before the ending and settling; showing it would print the
    // old state and leave out the stars.
    return show(store, *store.tournamentById(*id), now, out);
}

}  // namespace zubrel::server

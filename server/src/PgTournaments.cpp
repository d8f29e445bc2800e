// The tournament half of PgStore: tournaments, entries, tournament games, settlements, stars
// and the monthly awards. Every change of a tournament's entries or games first locks the
// tournament's row, so requests in several processes take turns as they do in one.
#include <sodium.h>

#include <algorithm>
#include <map>

#include "PgStore.h"
#include "SqliteRows.h"
#include "Tournament.h"

namespace zubrel::server {
namespace {

using namespace sqlite_rows;

constexpr const char* kTournamentColumns =
    "SELECT id, name, game_type, active_from, active_to, begin_at, end_at, max_games, value, "
    "cancelled, settled FROM tournaments ";

std::vector<Tournament> tournamentsIn(const pg::Result& r) {
    std::vector<Tournament> out;
    for (int i = 0; i < r.rows(); ++i) {
        Tournament t;
        t.id = r.integer(i, 0);
        t.name = r.text(i, 1);
        t.gameType = static_cast<int>(r.integer(i, 2));
        t.activeFrom = r.integer(i, 3);
        t.activeTo = r.integer(i, 4);
        t.begin = r.integer(i, 5);
        t.end = r.integer(i, 6);
        t.maxGames = static_cast<int>(r.integer(i, 7));
        t.value = static_cast<int>(r.integer(i, 8));
        t.cancelled = r.integer(i, 9) != 0;
        t.settled = r.integer(i, 10) != 0;
        out.push_back(std::move(t));
    }
    return out;
}

// The stars summary of one player and game type, from the settled results.
void refreshStars(pg::Connection& db, std::int64_t playerId, int gameType) {
    auto sum = db.run(
        "SELECT COUNT(*), COALESCE(SUM(r.stars_cents), 0) FROM tournament_results r "
        "JOIN tournaments t ON t.id = r.tournament_id WHERE r.player_id = $1 AND t.game_type = $2",
        {playerId, gameType});
    if (sum.integer(0, 0) == 0) {
        db.run("DELETE FROM player_stars WHERE player_id = $1 AND game_type = $2",
               {playerId, gameType});
        return;
    }
    const std::int64_t cents = sum.integer(0, 1);
    auto last = db.run(
        "SELECT r.place, r.result FROM tournament_results r JOIN tournaments t "
        "ON t.id = r.tournament_id WHERE r.player_id = $1 AND t.game_type = $2 "
        "ORDER BY t.end_at DESC, t.id DESC LIMIT 1",
        {playerId, gameType});
    db.run(
        "INSERT INTO player_stars (player_id, game_type, stars_cents, last_place, last_result) "
        "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id, game_type) DO UPDATE SET "
        "stars_cents = excluded.stars_cents, last_place = excluded.last_place, "
        "last_result = excluded.last_result",
        {playerId, gameType, cents, last.integer(0, 0), last.integer(0, 1)});
}

}  // namespace

std::optional<Tournament> PgStore::tournamentIn(pg::Connection& db, std::int64_t id,
                                                bool forUpdate) {
    auto list = tournamentsIn(
        db.run(std::string(kTournamentColumns) + "WHERE id = $1" + (forUpdate ? " FOR UPDATE" : ""),
               {id}));
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::int64_t PgStore::insertTournament(const Tournament& t) {
    Lease db(*this);
    auto insert = db->run(
        "INSERT INTO tournaments (name, game_type, active_from, active_to, begin_at, end_at, "
        "max_games, value) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id",
        {t.name, t.gameType, t.activeFrom, t.activeTo, t.begin, t.end, t.maxGames, t.value});
    return insert.integer(0, 0);
}

std::optional<Tournament> PgStore::tournamentById(std::int64_t id) {
    Lease db(*this);
    return tournamentIn(*db, id, false);
}

std::vector<Tournament> PgStore::listTournaments(std::int64_t endedAfter, std::size_t limit) {
    Lease db(*this);
    auto list = tournamentsIn(db->run(std::string(kTournamentColumns) +
                                          "WHERE cancelled = 0 AND end_at >= $1 "
                                          "ORDER BY active_from DESC, begin_at DESC, id DESC "
                                          "LIMIT $2",
                                      {endedAfter, static_cast<std::int64_t>(limit)}));
    std::reverse(list.begin(), list.end());
    return list;
}

std::vector<Tournament> PgStore::allTournaments() {
    Lease db(*this);
    return tournamentsIn(db->run(std::string(kTournamentColumns) + "ORDER BY id"));
}

bool PgStore::cancelTournament(std::int64_t id, std::int64_t now) {
    Lease db(*this);
    return db->run(
                 "UPDATE tournaments SET cancelled = 1 WHERE id = $1 AND cancelled = 0 AND "
                 "settled = 0 AND begin_at >= $2",
                 {id, now})
               .changed() == 1;
}

bool PgStore::endTournament(std::int64_t id, std::int64_t now) {
    Lease db(*this);
    return db->run(
                 "UPDATE tournaments SET end_at = LEAST(end_at, $2) WHERE id = $1 AND "
                 "cancelled = 0 AND settled = 0 AND begin_at < $2",
                 {id, now})
               .changed() == 1;
}

std::vector<TournamentEntry> PgStore::playerEntries(std::int64_t playerId, std::int64_t endedAfter,
                                                    std::size_t limit) {
    Lease db(*this);
    auto r = db->run(
        "SELECT e.id, e.tournament_id, e.player_id, e.status, e.games_left "
        "FROM tournament_players e JOIN tournaments t ON t.id = e.tournament_id "
        "WHERE e.player_id = $1 AND t.cancelled = 0 AND t.end_at >= $2 "
        "ORDER BY t.active_from DESC, t.begin_at DESC, t.id DESC LIMIT $3",
        {playerId, endedAfter, static_cast<std::int64_t>(limit)});
    std::vector<TournamentEntry> out;
    for (int i = 0; i < r.rows(); ++i) {
        TournamentEntry e;
        e.id = r.integer(i, 0);
        e.tournamentId = r.integer(i, 1);
        e.playerId = r.integer(i, 2);
        e.status = static_cast<int>(r.integer(i, 3));
        e.gamesLeft = static_cast<int>(r.integer(i, 4));
        out.push_back(e);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::optional<int> PgStore::joinTournament(std::int64_t tournamentId, std::int64_t playerId,
                                           int status, std::int64_t now) {
    using namespace tournament;
    Lease db(*this);
    pg::Transaction transaction(*db);
    auto t = tournamentIn(*db, tournamentId, true);
    if (!t || t->cancelled || statusAt(*t, now) == kFinished) return std::nullopt;

    auto entry = db->run(
        "SELECT status, games_left FROM tournament_players WHERE tournament_id = $1 AND "
        "player_id = $2",
        {tournamentId, playerId});
    int newStatus;
    if (entry.empty()) {
        if (status != kJoined) return std::nullopt;
        newStatus = t->maxGames > 0 ? kJoined : kDone;
        db->run(
            "INSERT INTO tournament_players (tournament_id, player_id, status, games_left) "
            "VALUES ($1, $2, $3, $4)",
            {tournamentId, playerId, newStatus, t->maxGames});
    } else {
        const int current = static_cast<int>(entry.integer(0, 0));
        const std::int64_t gamesLeft = entry.integer(0, 1);
        // Done stays done: there is nothing left to join or leave.
        newStatus = current == kDone || gamesLeft <= 0 ? kDone : status;
        db->run(
            "UPDATE tournament_players SET status = $3 WHERE tournament_id = $1 AND "
            "player_id = $2",
            {tournamentId, playerId, newStatus});
    }
    transaction.commit();
    return newStatus;
}

GameStartOutcome PgStore::startTournamentGame(std::int64_t tournamentId, std::int64_t playerId,
                                              std::int64_t now) {
    using namespace tournament;
    Lease db(*this);
    pg::Transaction transaction(*db);
    auto t = tournamentIn(*db, tournamentId, true);
    if (!t || t->cancelled || statusAt(*t, now) != kRunning) return {GameStartOutcome::Refused};

    auto entry = db->run(
        "SELECT status, games_left FROM tournament_players WHERE tournament_id = $1 AND "
        "player_id = $2",
        {tournamentId, playerId});
    if (entry.empty() || entry.integer(0, 0) == kLeft) return {GameStartOutcome::NotJoined};
    const std::int64_t gamesLeft = entry.integer(0, 1);

    auto open = db->run(
        "SELECT id FROM tournament_games WHERE tournament_id = $1 AND player_id = $2 AND "
        "game_id IS NULL ORDER BY id LIMIT 1",
        {tournamentId, playerId});
    if (!open.empty()) return {GameStartOutcome::Started, open.integer(0, 0)};
    if (gamesLeft <= 0) return {GameStartOutcome::NoGamesLeft};

    // The link that names this id carries no proof, so the id is drawn at random rather than
    // counted: nobody links a game to another player's tournament game by guessing. It stays
    // within the game's whole numbers.
    std::int64_t id = 0;
    for (int attempt = 0; attempt < 16 && id == 0; ++attempt) {
        auto insert = db->run(
            "INSERT INTO tournament_games (id, tournament_id, player_id, started_at) "
            "VALUES ($1, $2, $3, $4) ON CONFLICT (id) DO NOTHING RETURNING id",
            {std::int64_t(randombytes_uniform(0x7FFFFFFF)) + 1, tournamentId, playerId, now});
        if (!insert.empty()) id = insert.integer(0, 0);
    }
    if (id == 0) throw StoreError("no free tournament game id");
    db->run(
        "UPDATE tournament_players SET games_left = games_left - 1, status = CASE WHEN "
        "games_left - 1 <= 0 THEN $3 ELSE status END WHERE tournament_id = $1 AND "
        "player_id = $2",
        {tournamentId, playerId, kDone});
    transaction.commit();
    return {GameStartOutcome::Started, id};
}

LinkOutcome PgStore::linkTournamentGame(std::int64_t tournamentGameId, std::int64_t gameId,
                                        std::int64_t now) {
    using namespace tournament;
    Lease db(*this);
    pg::Transaction transaction(*db);
    auto owner =
        db->run("SELECT tournament_id FROM tournament_games WHERE id = $1", {tournamentGameId});
    if (owner.empty()) return {LinkOutcome::Refused};
    auto t = tournamentIn(*db, owner.integer(0, 0), true);
    auto tg = db->run(
        "SELECT tournament_id, player_id, started_at, game_id IS NOT NULL, COALESCE(game_id, 0) "
        "FROM tournament_games WHERE id = $1",
        {tournamentGameId});
    const std::int64_t tournamentId = tg.integer(0, 0), playerId = tg.integer(0, 1);
    const std::int64_t startedAt = tg.integer(0, 2);
    // The same link twice (a repeated request) is the same success.
    if (tg.view(0, 3) == "t") {
        if (tg.integer(0, 4) == gameId) return {LinkOutcome::Linked, tournamentId};
        return {LinkOutcome::Refused};
    }
    if (!t) return {LinkOutcome::Refused};
    if (t->cancelled) return {LinkOutcome::Closed};

    auto game = db->run(
        "SELECT player_id, game_type, played, sent, received_at, "
        "EXISTS (SELECT 1 FROM tournament_games WHERE game_id = $1) FROM games WHERE id = $1",
        {gameId});
    if (game.empty()) return {LinkOutcome::Refused};
    if (game.integer(0, 0) != playerId || game.integer(0, 1) != t->gameType ||
        game.view(0, 5) == "t")
        return {LinkOutcome::Refused};
    // The time of arrival is the service's own; the time of play is the game's clock, put on
    // the service's by the difference between the game's time of sending and the arrival.
    const std::int64_t receivedAt = game.integer(0, 4);
    const std::int64_t played = toUnix(parseDateTime(game.view(0, 2)));
    const std::int64_t sent = toUnix(parseDateTime(game.view(0, 3)));
    const std::int64_t playedHere = played - (sent - receivedAt);
    // Nothing uploaded in the second of the start can have been played since.
    if (receivedAt <= startedAt || playedHere < startedAt - kClockSlack)
        return {LinkOutcome::Refused};
    if (playedHere > t->end + kClockSlack) return {LinkOutcome::Closed};

    db->run("UPDATE tournament_games SET game_id = $2, linked_at = $3 WHERE id = $1",
            {tournamentGameId, gameId, now});
    // A game that arrives after the settlement is settled again with it.
    db->run("UPDATE tournaments SET settled = 0 WHERE id = $1", {tournamentId});
    transaction.commit();
    return {LinkOutcome::Linked, tournamentId};
}

std::vector<StandingRow> PgStore::standingsIn(pg::Connection& db, std::int64_t id) {
    auto r = db.run(
        "SELECT g.id, g.player_id, g.local_id, g.played, g.game_type, g.sent, g.result, g.cells, "
        "p.name, p.xp FROM tournament_games tg JOIN games g ON g.id = tg.game_id "
        "JOIN players p ON p.id = g.player_id WHERE tg.tournament_id = $1 "
        "ORDER BY g.result DESC, g.played, tg.linked_at, g.id",
        {id});
    std::vector<StandingRow> rows;
    std::map<std::int64_t, std::size_t> rowOf;
    for (int i = 0; i < r.rows(); ++i) {
        const std::int64_t player = r.integer(i, 1);
        if (auto it = rowOf.find(player); it != rowOf.end()) {
            ++rows[it->second].games;
            continue;
        }
        StandingRow row;
        row.games = 1;
        row.best.id = r.integer(i, 0);
        row.best.game.playerId = player;
        row.best.game.localId = r.integer(i, 2);
        row.best.game.played = parseDateTime(r.view(i, 3));
        row.best.game.gameType = static_cast<int>(r.integer(i, 4));
        row.best.game.sent = parseDateTime(r.view(i, 5));
        row.best.game.result = static_cast<int>(r.integer(i, 6));
        row.best.game.cells = parseCells(r.view(i, 7));
        row.best.playerName = r.text(i, 8);
        row.best.playerXp = r.integer(i, 9);
        rowOf[player] = rows.size();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<StandingRow> PgStore::standings(std::int64_t tournamentId) {
    Lease db(*this);
    return standingsIn(*db, tournamentId);
}

std::vector<Tournament> PgStore::dueTournaments(std::int64_t now) {
    Lease db(*this);
    return tournamentsIn(
        db->run(std::string(kTournamentColumns) +
                    "WHERE cancelled = 0 AND settled = 0 AND end_at < $1 ORDER BY id",
                {now}));
}

std::optional<std::int64_t> PgStore::nextUnsettledEnd() {
    Lease db(*this);
    auto r = db->run(
        "SELECT end_at FROM tournaments WHERE cancelled = 0 AND settled = 0 ORDER BY end_at "
        "LIMIT 1");
    if (r.empty()) return std::nullopt;
    return r.integer(0, 0);
}

void PgStore::settleTournament(std::int64_t tournamentId, const SettleRule& rule) {
    Lease db(*this);
    pg::Transaction transaction(*db);
    auto t = tournamentIn(*db, tournamentId, true);
    if (!t || t->cancelled) return;
    const std::vector<SettledPlace> places = rule(*t, standingsIn(*db, tournamentId));

    std::map<std::int64_t, std::int64_t> xpDelta;
    auto old = db->run("SELECT player_id, xp FROM tournament_results WHERE tournament_id = $1",
                       {tournamentId});
    for (int i = 0; i < old.rows(); ++i) xpDelta[old.integer(i, 0)] -= old.integer(i, 1);
    db->run("DELETE FROM tournament_results WHERE tournament_id = $1", {tournamentId});
    for (const SettledPlace& p : places) {
        db->run(
            "INSERT INTO tournament_results (tournament_id, player_id, place, result, "
            "stars_cents, xp) VALUES ($1, $2, $3, $4, $5, $6)",
            {tournamentId, p.playerId, p.place, p.result, p.starsCents, p.xp});
        xpDelta[p.playerId] += p.xp;
    }
    for (const auto& [player, delta] : xpDelta) {  // by number, as every writer of XP
        if (delta != 0) db->run("UPDATE players SET xp = xp + $2 WHERE id = $1", {player, delta});
        refreshStars(*db, player, t->gameType);
    }
    db->run("UPDATE tournaments SET settled = 1 WHERE id = $1", {tournamentId});
    transaction.commit();
}

std::vector<SettledPlace> PgStore::settlement(std::int64_t tournamentId) {
    Lease db(*this);
    auto r = db->run(
        "SELECT player_id, place, result, stars_cents, xp FROM tournament_results "
        "WHERE tournament_id = $1 ORDER BY place, player_id",
        {tournamentId});
    std::vector<SettledPlace> out;
    for (int i = 0; i < r.rows(); ++i) {
        SettledPlace p;
        p.playerId = r.integer(i, 0);
        p.place = static_cast<int>(r.integer(i, 1));
        p.result = static_cast<int>(r.integer(i, 2));
        p.starsCents = r.integer(i, 3);
        p.xp = static_cast<int>(r.integer(i, 4));
        out.push_back(p);
    }
    return out;
}

std::vector<StarsRow> PgStore::readStars(int gameType, std::size_t limit) {
    Lease db(*this);
    auto r = db->run(
        "SELECT s.player_id, p.name, p.xp, s.stars_cents, s.last_place, s.last_result "
        "FROM player_stars s JOIN players p ON p.id = s.player_id WHERE s.game_type = $1 "
        "ORDER BY s.stars_cents DESC, s.player_id LIMIT $2",
        {gameType, static_cast<std::int64_t>(limit)});
    std::vector<StarsRow> out;
    for (int i = 0; i < r.rows(); ++i) {
        StarsRow row;
        row.playerId = r.integer(i, 0);
        row.playerName = r.text(i, 1);
        row.playerXp = r.integer(i, 2);
        row.starsCents = r.integer(i, 3);
        row.lastPlace = static_cast<int>(r.integer(i, 4));
        row.lastResult = static_cast<int>(r.integer(i, 5));
        out.push_back(std::move(row));
    }
    return out;
}

std::int64_t PgStore::monthlyNext(std::int64_t current) {
    Lease db(*this);
    db->run(
        "INSERT INTO award_state (key, value) VALUES ('monthly_next', $1) ON CONFLICT DO "
        "NOTHING",
        {current});
    return db->run("SELECT value FROM award_state WHERE key = 'monthly_next'").integer(0, 0);
}

void PgStore::setMonthlyNext(std::int64_t month) {
    Lease db(*this);
    db->run("UPDATE award_state SET value = GREATEST(value, $1) WHERE key = 'monthly_next'",
            {month});
}

bool PgStore::awardMonth(int gameType, std::int64_t month, const std::vector<XpAward>& awards) {
    Lease db(*this);
    pg::Transaction transaction(*db);
    // The key makes the award once per type and month, whichever process comes first.
    if (db->run("INSERT INTO monthly_awards (game_type, month) VALUES ($1, $2) ON CONFLICT DO "
                "NOTHING",
                {gameType, month})
            .changed() != 1)
        return false;
    // In the order of the players' numbers, as every writer of XP.
    std::vector<XpAward> sorted = awards;
    std::sort(sorted.begin(), sorted.end(),
              [](const XpAward& a, const XpAward& b) { return a.playerId < b.playerId; });
    for (const XpAward& a : sorted)
        db->run("UPDATE players SET xp = xp + $2 WHERE id = $1", {a.playerId, a.xp});
    transaction.commit();
    return true;
}

}  // namespace zubrel::server

// The tournament half of SqliteStore: tournaments, entries, tournament games, settlements,
// stars and the monthly awards.
#include <sodium.h>

#include <algorithm>
#include <map>

#include "SqliteLease.h"
#include "SqliteRows.h"
#include "Tournament.h"

namespace zubrel::server {
namespace {

using namespace sqlite_rows;

constexpr const char* kTournamentColumns =
    "SELECT id, name, game_type, active_from, active_to, begin_at, end_at, max_games, value, "
    "cancelled, settled FROM tournaments ";

bool changedOne(sqlite::Connection& db) {
    return sqlite3_changes(db.handle()) == 1;
}

// The stars summary of one player and game type, from the settled results.
void refreshStars(sqlite::Connection& db, std::int64_t playerId, int gameType) {
    auto sum = db.prepare(
        "SELECT COUNT(*), COALESCE(SUM(r.stars_cents), 0) FROM tournament_results r "
        "JOIN tournaments t ON t.id = r.tournament_id WHERE r.player_id = ?1 AND t.game_type = ?2");
    sum.bind(1, playerId).bind(2, gameType);
    sum.step();
    const std::int64_t count = sum.integer(0), cents = sum.integer(1);
    if (count == 0) {
        db.prepare("DELETE FROM player_stars WHERE player_id = ?1 AND game_type = ?2")
            .bind(1, playerId)
            .bind(2, gameType)
            .run();
        return;
    }
    auto last = db.prepare(
        "SELECT r.place, r.result FROM tournament_results r JOIN tournaments t "
        "ON t.id = r.tournament_id WHERE r.player_id = ?1 AND t.game_type = ?2 "
        "ORDER BY t.end_at DESC, t.id DESC LIMIT 1");
    last.bind(1, playerId).bind(2, gameType);
    last.step();
    const std::int64_t place = last.integer(0), result = last.integer(1);
    db.prepare(
          "INSERT INTO player_stars (player_id, game_type, stars_cents, last_place, last_result) "
          "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id, game_type) DO UPDATE SET "
          "stars_cents = excluded.stars_cents, last_place = excluded.last_place, "
          "last_result = excluded.last_result")
        .bind(1, playerId)
        .bind(2, gameType)
        .bind(3, cents)
        .bind(4, place)
        .bind(5, result)
        .run();
}

}  // namespace

std::vector<Tournament> SqliteStore::readTournaments(sqlite::Statement& select) {
    std::vector<Tournament> out;
    while (select.step()) {
        Tournament t;
        t.id = select.integer(0);
        t.name = select.text(1);
        t.gameType = static_cast<int>(select.integer(2));
        t.activeFrom = select.integer(3);
        t.activeTo = select.integer(4);
        t.begin = select.integer(5);
        t.end = select.integer(6);
        t.maxGames = static_cast<int>(select.integer(7));
        t.value = static_cast<int>(select.integer(8));
        t.cancelled = select.integer(9) != 0;
        t.settled = select.integer(10) != 0;
        out.push_back(std::move(t));
    }
    return out;
}

std::optional<Tournament> SqliteStore::tournamentIn(sqlite::Connection& db, std::int64_t id) {
    auto select = db.prepare(std::string(kTournamentColumns) + "WHERE id = ?1");
    select.bind(1, id);
    auto list = readTournaments(select);
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::int64_t SqliteStore::insertTournament(const Tournament& t) {
    Writer db(*this);
    auto insert = db->prepare(
        "INSERT INTO tournaments (name, game_type, active_from, active_to, begin_at, end_at, "
        "max_games, value) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) RETURNING id");
    insert.bind(1, t.name)
        .bind(2, t.gameType)
        .bind(3, t.activeFrom)
        .bind(4, t.activeTo)
        .bind(5, t.begin)
        .bind(6, t.end)
        .bind(7, t.maxGames)
        .bind(8, t.value);
    if (!insert.step()) throw StoreError("insert returned no id");
    const std::int64_t id = insert.integer(0);
    insert.run();
    return id;
}

std::optional<Tournament> SqliteStore::tournamentById(std::int64_t id) {
    Lease db(*this);
    return tournamentIn(*db, id);
}

std::vector<Tournament> SqliteStore::listTournaments(std::int64_t endedAfter, std::size_t limit) {
    Lease db(*this);
    auto select = db->prepare(std::string(kTournamentColumns) +
                              "WHERE cancelled = 0 AND end_at >= ?1 "
                              "ORDER BY active_from DESC, begin_at DESC, id DESC LIMIT ?2");
    select.bind(1, endedAfter).bind(2, static_cast<std::int64_t>(limit));
    auto list = readTournaments(select);
    std::reverse(list.begin(), list.end());
    return list;
}

std::vector<Tournament> SqliteStore::allTournaments() {
    Lease db(*this);
    auto select = db->prepare(std::string(kTournamentColumns) + "ORDER BY id");
    return readTournaments(select);
}

bool SqliteStore::cancelTournament(std::int64_t id, std::int64_t now) {
    Writer db(*this);
    db->prepare(
          "UPDATE tournaments SET cancelled = 1 WHERE id = ?1 AND cancelled = 0 AND settled = 0 "
          "AND begin_at >= ?2")
        .bind(1, id)
        .bind(2, now)
        .run();
    return changedOne(*db);
}

bool SqliteStore::endTournament(std::int64_t id, std::int64_t now) {
    Writer db(*this);
    db->prepare(
          "UPDATE tournaments SET end_at = MIN(end_at, ?2) WHERE id = ?1 AND cancelled = 0 "
          "AND settled = 0 AND begin_at < ?2")
        .bind(1, id)
        .bind(2, now)
        .run();
    return changedOne(*db);
}

std::vector<TournamentEntry> SqliteStore::playerEntries(std::int64_t playerId,
                                                        std::int64_t endedAfter,
                                                        std::size_t limit) {
    Lease db(*this);
    auto select = db->prepare(
        "SELECT e.id, e.tournament_id, e.player_id, e.status, e.games_left "
        "FROM tournament_players e JOIN tournaments t ON t.id = e.tournament_id "
        "WHERE e.player_id = ?1 AND t.cancelled = 0 AND t.end_at >= ?2 "
        "ORDER BY t.active_from DESC, t.begin_at DESC, t.id DESC LIMIT ?3");
    select.bind(1, playerId).bind(2, endedAfter).bind(3, static_cast<std::int64_t>(limit));
    std::vector<TournamentEntry> out;
    while (select.step()) {
        TournamentEntry e;
        e.id = select.integer(0);
        e.tournamentId = select.integer(1);
        e.playerId = select.integer(2);
        e.status = static_cast<int>(select.integer(3));
        e.gamesLeft = static_cast<int>(select.integer(4));
        out.push_back(e);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::optional<int> SqliteStore::joinTournament(std::int64_t tournamentId, std::int64_t playerId,
                                               int status, std::int64_t now) {
    using namespace tournament;
    Writer db(*this);
    sqlite::Transaction transaction(*db);
    auto t = tournamentIn(*db, tournamentId);
    if (!t || t->cancelled || statusAt(*t, now) == kFinished) return std::nullopt;

    auto entry = db->prepare(
        "SELECT status, games_left FROM tournament_players WHERE tournament_id = ?1 AND "
        "player_id = ?2");
    entry.bind(1, tournamentId).bind(2, playerId);
    int newStatus;
    if (!entry.step()) {
        if (status != kJoined) return std::nullopt;
        newStatus = t->maxGames > 0 ? kJoined : kDone;
        db->prepare(
              "INSERT INTO tournament_players (tournament_id, player_id, status, games_left) "
              "VALUES (?1, ?2, ?3, ?4)")
            .bind(1, tournamentId)
            .bind(2, playerId)
            .bind(3, newStatus)
            .bind(4, t->maxGames)
            .run();
    } else {
        const int current = static_cast<int>(entry.integer(0));
        const std::int64_t gamesLeft = entry.integer(1);
        // Done stays done: there is nothing left to join or leave.
        if (current == kDone || gamesLeft <= 0)
            newStatus = kDone;
        else
            newStatus = status;
        db->prepare(
              "UPDATE tournament_players SET status = ?3 WHERE tournament_id = ?1 AND "
              "player_id = ?2")
            .bind(1, tournamentId)
            .bind(2, playerId)
            .bind(3, newStatus)
            .run();
    }
    transaction.commit();
    return newStatus;
}

GameStartOutcome SqliteStore::startTournamentGame(std::int64_t tournamentId, std::int64_t playerId,
                                                  std::int64_t now) {
    using namespace tournament;
    Writer db(*this);
    sqlite::Transaction transaction(*db);
    auto t = tournamentIn(*db, tournamentId);
    if (!t || t->cancelled || statusAt(*t, now) != kRunning) return {GameStartOutcome::Refused};

    auto entry = db->prepare(
        "SELECT status, games_left FROM tournament_players WHERE tournament_id = ?1 AND "
        "player_id = ?2");
    entry.bind(1, tournamentId).bind(2, playerId);
    if (!entry.step() || entry.integer(0) == kLeft) return {GameStartOutcome::NotJoined};
    const std::int64_t gamesLeft = entry.integer(1);

    // "+game_id": by the player's index, not by the index of every unlinked game there is.
    auto open = db->prepare(
        "SELECT id FROM tournament_games WHERE tournament_id = ?1 AND player_id = ?2 AND "
        "+game_id IS NULL ORDER BY id LIMIT 1");
    open.bind(1, tournamentId).bind(2, playerId);
    if (open.step()) return {GameStartOutcome::Started, open.integer(0)};
    if (gamesLeft <= 0) return {GameStartOutcome::NoGamesLeft};

    // The link that names this id carries no proof, so the id is drawn at random rather than
    // counted: nobody links a game to another player's tournament game by guessing. It stays
    // within the game's whole numbers.
    std::int64_t id = 0;
    for (int attempt = 0; attempt < 16 && id == 0; ++attempt) {
        auto insert = db->prepare(
            "INSERT INTO tournament_games (id, tournament_id, player_id, started_at) "
            "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (id) DO NOTHING RETURNING id");
        insert.bind(1, std::int64_t(randombytes_uniform(0x7FFFFFFF)) + 1)
            .bind(2, tournamentId)
            .bind(3, playerId)
            .bind(4, now);
        if (insert.step()) {
            id = insert.integer(0);
            insert.run();
        }
    }
    if (id == 0) throw StoreError("no free tournament game id");
    db->prepare(
          "UPDATE tournament_players SET games_left = games_left - 1, status = CASE WHEN "
          "games_left - 1 <= 0 THEN ?3 ELSE status END WHERE tournament_id = ?1 AND "
          "player_id = ?2")
        .bind(1, tournamentId)
        .bind(2, playerId)
        .bind(3, kDone)
        .run();
    transaction.commit();
    return {GameStartOutcome::Started, id};
}

LinkOutcome SqliteStore::linkTournamentGame(std::int64_t tournamentGameId, std::int64_t gameId,
                                            std::int64_t now) {
    using namespace tournament;
    Writer db(*this);
    sqlite::Transaction transaction(*db);
    auto tg = db->prepare(
        "SELECT tournament_id, player_id, started_at, game_id IS NOT NULL, COALESCE(game_id, 0) "
        "FROM tournament_games WHERE id = ?1");
    tg.bind(1, tournamentGameId);
    if (!tg.step()) return {LinkOutcome::Refused};
    const std::int64_t tournamentId = tg.integer(0), playerId = tg.integer(1);
    const std::int64_t startedAt = tg.integer(2);
    // The same link twice (a repeated request) is the same success.
    if (tg.integer(3) != 0) {
        if (tg.integer(4) == gameId) return {LinkOutcome::Linked, tournamentId};
        return {LinkOutcome::Refused};
    }
    auto t = tournamentIn(*db, tournamentId);
    if (!t) return {LinkOutcome::Refused};
    if (t->cancelled) return {LinkOutcome::Closed};

    auto game = db->prepare(
        "SELECT player_id, game_type, played, sent, received_at, "
        "EXISTS (SELECT 1 FROM tournament_games WHERE game_id = ?1) FROM games WHERE id = ?1");
    game.bind(1, gameId);
    if (!game.step()) return {LinkOutcome::Refused};
    if (game.integer(0) != playerId || game.integer(1) != t->gameType || game.integer(5) != 0)
        return {LinkOutcome::Refused};
    // The time of arrival is the service's own; the time of play is the game's clock, put on
    // the service's by the difference between the game's time of sending and the arrival.
    const std::int64_t receivedAt = game.integer(4);
    const std::int64_t played = toUnix(parseDateTime(game.text(2)));
    const std::int64_t sent = toUnix(parseDateTime(game.text(3)));
    const std::int64_t playedHere = played - (sent - receivedAt);
    // Nothing uploaded in the second of the start can have been played since.
    if (receivedAt <= startedAt || playedHere < startedAt - kClockSlack)
        return {LinkOutcome::Refused};
    if (playedHere > t->end + kClockSlack) return {LinkOutcome::Closed};

    db->prepare("UPDATE tournament_games SET game_id = ?2, linked_at = ?3 WHERE id = ?1")
        .bind(1, tournamentGameId)
        .bind(2, gameId)
        .bind(3, now)
        .run();
    // A game that arrives after the settlement is settled again with it.
    db->prepare("UPDATE tournaments SET settled = 0 WHERE id = ?1").bind(1, tournamentId).run();
    transaction.commit();
    return {LinkOutcome::Linked, tournamentId};
}

std::vector<StandingRow> SqliteStore::standingsIn(sqlite::Connection& db, std::int64_t id) {
    auto select = db.prepare(
        "SELECT g.id, g.player_id, g.local_id, g.played, g.game_type, g.sent, g.result, g.cells, "
        "p.name, p.xp FROM tournament_games tg JOIN games g ON g.id = tg.game_id "
        "JOIN players p ON p.id = g.player_id WHERE tg.tournament_id = ?1 "
        "ORDER BY g.result DESC, g.played, tg.linked_at, g.id");
    select.bind(1, id);
    std::vector<StandingRow> rows;
    std::map<std::int64_t, std::size_t> rowOf;
    while (select.step()) {
        const std::int64_t player = select.integer(1);
        if (auto it = rowOf.find(player); it != rowOf.end()) {
            ++rows[it->second].games;
            continue;
        }
        StandingRow row;
        row.games = 1;
        StoredGame& g = row.best;
        g.id = select.integer(0);
        g.game.playerId = player;
        g.game.localId = select.integer(2);
        g.game.played = parseDateTime(select.text(3));
        g.game.gameType = static_cast<int>(select.integer(4));
        g.game.sent = parseDateTime(select.text(5));
        g.game.result = static_cast<int>(select.integer(6));
        g.game.cells = parseCells(select.text(7));
        g.playerName = select.text(8);
        g.playerXp = select.integer(9);
        rowOf[player] = rows.size();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<StandingRow> SqliteStore::standings(std::int64_t tournamentId) {
    Lease db(*this);
    return standingsIn(*db, tournamentId);
}

std::vector<Tournament> SqliteStore::dueTournaments(std::int64_t now) {
    Lease db(*this);
    auto select = db->prepare(std::string(kTournamentColumns) +
                              "WHERE cancelled = 0 AND settled = 0 AND end_at < ?1 ORDER BY id");
    select.bind(1, now);
    return readTournaments(select);
}

std::optional<std::int64_t> SqliteStore::nextUnsettledEnd() {
    Lease db(*this);
    auto select = db->prepare(
        "SELECT end_at FROM tournaments WHERE cancelled = 0 AND settled = 0 ORDER BY end_at "
        "LIMIT 1");
    if (!select.step()) return std::nullopt;
    return select.integer(0);
}

void SqliteStore::settleTournament(std::int64_t tournamentId, const SettleRule& rule) {
    Writer db(*this);
    sqlite::Transaction transaction(*db);
    auto t = tournamentIn(*db, tournamentId);
    if (!t || t->cancelled) return;
    const std::vector<SettledPlace> places = rule(*t, standingsIn(*db, tournamentId));

    std::map<std::int64_t, std::int64_t> xpDelta;
    auto old = db->prepare("SELECT player_id, xp FROM tournament_results WHERE tournament_id = ?1");
    old.bind(1, tournamentId);
    while (old.step()) xpDelta[old.integer(0)] -= old.integer(1);
    db->prepare("DELETE FROM tournament_results WHERE tournament_id = ?1")
        .bind(1, tournamentId)
        .run();
    for (const SettledPlace& p : places) {
        db->prepare(
              "INSERT INTO tournament_results (tournament_id, player_id, place, result, "
              "stars_cents, xp) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
            .bind(1, tournamentId)
            .bind(2, p.playerId)
            .bind(3, p.place)
            .bind(4, p.result)
            .bind(5, p.starsCents)
            .bind(6, p.xp)
            .run();
        xpDelta[p.playerId] += p.xp;
    }
    for (const auto& [player, delta] : xpDelta) {
        if (delta != 0)
            db->prepare("UPDATE players SET xp = xp + ?2 WHERE id = ?1")
                .bind(1, player)
                .bind(2, delta)
                .run();
        refreshStars(*db, player, t->gameType);
    }
    db->prepare("UPDATE tournaments SET settled = 1 WHERE id = ?1").bind(1, tournamentId).run();
    transaction.commit();
}

std::vector<SettledPlace> SqliteStore::settlement(std::int64_t tournamentId) {
    Lease db(*this);
    auto select = db->prepare(
        "SELECT player_id, place, result, stars_cents, xp FROM tournament_results "
        "WHERE tournament_id = ?1 ORDER BY place, player_id");
    select.bind(1, tournamentId);
    std::vector<SettledPlace> out;
    while (select.step()) {
        SettledPlace p;
        p.playerId = select.integer(0);
        p.place = static_cast<int>(select.integer(1));
        p.result = static_cast<int>(select.integer(2));
        p.starsCents = select.integer(3);
        p.xp = static_cast<int>(select.integer(4));
        out.push_back(p);
    }
    return out;
}

std::vector<StarsRow> SqliteStore::readStars(int gameType, std::size_t limit) {
    Lease db(*this);
    auto select = db->prepare(
        "SELECT s.player_id, p.name, p.xp, s.stars_cents, s.last_place, s.last_result "
        "FROM player_stars s JOIN players p ON p.id = s.player_id WHERE s.game_type = ?1 "
        "ORDER BY s.stars_cents DESC, s.player_id LIMIT ?2");
    select.bind(1, gameType).bind(2, static_cast<std::int64_t>(limit));
    std::vector<StarsRow> out;
    while (select.step()) {
        StarsRow r;
        r.playerId = select.integer(0);
        r.playerName = select.text(1);
        r.playerXp = select.integer(2);
        r.starsCents = select.integer(3);
        r.lastPlace = static_cast<int>(select.integer(4));
        r.lastResult = static_cast<int>(select.integer(5));
        out.push_back(std::move(r));
    }
    return out;
}

std::int64_t SqliteStore::monthlyNext(std::int64_t current) {
    Writer db(*this);
    sqlite::Transaction transaction(*db);
    db->prepare(
          "INSERT INTO award_state (key, value) VALUES ('monthly_next', ?1) ON CONFLICT DO "
          "NOTHING")
        .bind(1, current)
        .run();
    auto select = db->prepare("SELECT value FROM award_state WHERE key = 'monthly_next'");
    select.step();
    const std::int64_t next = select.integer(0);
    transaction.commit();
    return next;
}

void SqliteStore::setMonthlyNext(std::int64_t month) {
    Writer db(*this);
    db->prepare("UPDATE award_state SET value = MAX(value, ?1) WHERE key = 'monthly_next'")
        .bind(1, month)
        .run();
}

bool SqliteStore::awardMonth(int gameType, std::int64_t month, const std::vector<XpAward>& awards) {
    Writer db(*this);
    sqlite::Transaction transaction(*db);
    db->prepare(
          "INSERT INTO monthly_awards (game_type, month) VALUES (?1, ?2) ON CONFLICT DO NOTHING")
        .bind(1, gameType)
        .bind(2, month)
        .run();
    if (!changedOne(*db)) return false;
    for (const XpAward& a : awards)
        db->prepare("UPDATE players SET xp = xp + ?2 WHERE id = ?1")
            .bind(1, a.playerId)
            .bind(2, a.xp)
            .run();
    transaction.commit();
    return true;
}

}  // namespace zubrel::server

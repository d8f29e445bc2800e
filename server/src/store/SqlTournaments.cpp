// The tournament half of SqlStore: tournaments, entries, tournament games, settlements, stars
// and the monthly awards. Every change of a tournament's entries or games first locks the
// tournament's row (SQLite's writer holds the whole file), so requests in several processes
// take turns as they do in one.
#include <sodium.h>

#include <algorithm>
#include <map>

#include "rules/Tournament.h"
#include "store/SqlStore.h"
#include "store/SqliteRows.h"

namespace zubrel::server {
namespace {

using namespace sqlite_rows;

// tournamentsIn reads these columns by position, so a change of their order or number must be made
// in both places. The trailing space lets a clause be appended directly.
constexpr const char* kTournamentColumns =
    "SELECT id, name, game_type, active_from, active_to, begin_at, end_at, max_games, value, "
    "cancelled, settled FROM tournaments ";

std::vector<Tournament> tournamentsIn(sql::Statement& select) {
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

// The where text becomes part of the SQL as it stands, so callers pass literal clauses and hand
// values over through bind. Leaving bind out suits only a clause without parameters, as in
// allTournaments.
std::vector<Tournament> tournamentsWhere(sql::Database& db, const std::string& where,
                                         const std::function<void(sql::Statement&)>& bind = {}) {
    auto select = db.prepare(kTournamentColumns + where);
    if (bind) bind(*select);
    return tournamentsIn(*select);
}

// The stars summary of one player and game type, from the settled results.
void refreshStars(sql::Database& db, std::int64_t playerId, int gameType) {
    // The summary is computed anew from the results rather than adjusted, so settling a tournament
    // again can't count its stars twice. Results of 150 and 50 cents give 200; if the second is
    // resettled to 0, the next refresh gives 150.
    std::int64_t count = 0, cents = 0;
    {
        auto sum = db.prepare(
            "SELECT COUNT(*), COALESCE(SUM(r.stars_cents), 0) FROM tournament_results r "
            "JOIN tournaments t ON t.id = r.tournament_id WHERE r.player_id = ?1 AND "
            "t.game_type = ?2");
        sum->bind(1, playerId).bind(2, gameType);
        if (sum->step()) {
            count = sum->integer(0);
            cents = sum->integer(1);
        }
    }
    // The number of results decides, not the sum: a player whose results are all worth 0 cents
    // keeps a summary row, while one whose last result was removed by a new settlement loses it.
    if (count == 0) {
        db.prepare("DELETE FROM player_stars WHERE player_id = ?1 AND game_type = ?2")
            ->bind(1, playerId)
            .bind(2, gameType)
            .run();
        return;
    }
    std::int64_t place = 0, result = 0;
    {
        // The last result is that of the tournament that ended latest, not the one settled latest,
        // so resettling an old tournament doesn't displace a newer one. The id breaks a tie
        // between equal ends.
        auto last = db.prepare(
            "SELECT r.place, r.result FROM tournament_results r JOIN tournaments t "
            "ON t.id = r.tournament_id WHERE r.player_id = ?1 AND t.game_type = ?2 "
            "ORDER BY t.end_at DESC, t.id DESC LIMIT 1");
        last->bind(1, playerId).bind(2, gameType);
        if (last->step()) {
            place = last->integer(0);
            result = last->integer(1);
        }
    }
    db.prepare(
          "INSERT INTO player_stars (player_id, game_type, stars_cents, last_place, last_result) "
          "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id, game_type) DO UPDATE SET "
          "stars_cents = excluded.stars_cents, last_place = excluded.last_place, "
          "last_result = excluded.last_result")
        ->bind(1, playerId)
        .bind(2, gameType)
        .bind(3, cents)
        .bind(4, place)
        .bind(5, result)
        .run();
}

}  // namespace

std::optional<Tournament> SqlStore::tournamentIn(sql::Database& db, std::int64_t id,
                                                 bool forUpdate) {
    // FOR UPDATE is PostgreSQL's syntax and SQLite doesn't know it. On SQLite the caller's write
    // transaction does the same work.
    auto list = tournamentsWhere(
        db, forUpdate && db.postgres() ? "WHERE id = ?1 FOR UPDATE" : "WHERE id = ?1",
        [&](sql::Statement& s) { s.bind(1, id); });
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::int64_t SqlStore::insertTournament(const Tournament& t) {
    auto s = session(Use::Write);
    // The cancelled and settled columns are not named here, so a new row gets the schema's
    // defaults for them.
    auto insert = s->db().prepare(
        "INSERT INTO tournaments (name, game_type, active_from, active_to, begin_at, end_at, "
        "max_games, value) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) RETURNING id");
    insert->bind(1, t.name).bind(2, t.gameType).bind(3, t.activeFrom).bind(4, t.activeTo);
    insert->bind(5, t.begin).bind(6, t.end).bind(7, t.maxGames).bind(8, t.value);
    if (!insert->step()) throw StoreError("insert returned no id");
    const std::int64_t id = insert->integer(0);
    insert->run();
    return id;
}

std::optional<Tournament> SqlStore::tournamentById(std::int64_t id) {
    auto s = session(Use::Read);
    return tournamentIn(s->db(), id, false);
}

std::vector<Tournament> SqlStore::listTournaments(std::int64_t endedAfter, std::size_t limit) {
    auto s = session(Use::Read);
    // Descending order makes LIMIT keep the latest tournaments, and the reversal then returns them
    // oldest first. With starts 10, 20, 30 and a limit of 2, the query gives 30, 20 and the caller
    // gets 20, 30. Ascending order in the SQL would keep 10 and 20 instead.
    auto list =
        tournamentsWhere(s->db(),
                         "WHERE cancelled = 0 AND end_at >= ?1 "
                         "ORDER BY active_from DESC, begin_at DESC, id DESC LIMIT ?2",
                         [&](sql::Statement& select) {
                             select.bind(1, endedAfter).bind(2, static_cast<std::int64_t>(limit));
                         });
    std::reverse(list.begin(), list.end());
    return list;
}

std::vector<Tournament> SqlStore::allTournaments() {
    auto s = session(Use::Read);
    return tournamentsWhere(s->db(), "ORDER BY id");
}

bool SqlStore::cancelTournament(std::int64_t id, std::int64_t now) {
    auto s = session(Use::Write);
    // The conditions stand in the UPDATE itself, so no other request can begin or settle a change
    // between a check and the write. A tournament that begins at 100 can still be cancelled at 100
    // but not at 101, and a second cancel returns false.
    auto update = s->db().prepare(
        "UPDATE tournaments SET cancelled = 1 WHERE id = ?1 AND cancelled = 0 AND settled = 0 "
        "AND begin_at >= ?2");
    update->bind(1, id).bind(2, now).run();
    return update->changed() == 1;
}

bool SqlStore::endTournament(std::int64_t id, std::int64_t now) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    // The smaller of the two times is kept, so an end can move earlier but not later. With begin
    // 100 and end 500, a call at 300 sets the end to 300; a call at 600 leaves 500 and still
    // returns true, because the row matched. A call at 100 or before matches nothing. The
    // two-argument minimum is called LEAST on PostgreSQL and MIN on SQLite.
    auto update = db.prepare(std::string("UPDATE tournaments SET end_at = ") +
                             (db.postgres() ? "LEAST" : "MIN") +
                             "(end_at, ?2) WHERE id = ?1 AND cancelled = 0 AND settled = 0 AND "
                             "begin_at < ?2");
    update->bind(1, id).bind(2, now).run();
    return update->changed() == 1;
}

std::vector<TournamentEntry> SqlStore::playerEntries(std::int64_t playerId, std::int64_t endedAfter,
                                                     std::size_t limit) {
    auto s = session(Use::Read);
    // There is no filter on status, so entries the player has left are returned too. As in
    // listTournaments, the descending order serves the limit and is reversed afterwards.
    auto select = s->db().prepare(
        "SELECT e.id, e.tournament_id, e.player_id, e.status, e.games_left "
        "FROM tournament_players e JOIN tournaments t ON t.id = e.tournament_id "
        "WHERE e.player_id = ?1 AND t.cancelled = 0 AND t.end_at >= ?2 "
        "ORDER BY t.active_from DESC, t.begin_at DESC, t.id DESC LIMIT ?3");
    select->bind(1, playerId).bind(2, endedAfter).bind(3, static_cast<std::int64_t>(limit));
    std::vector<TournamentEntry> out;
    while (select->step()) {
        TournamentEntry e;
        e.id = select->integer(0);
        e.tournamentId = select->integer(1);
        e.playerId = select->integer(2);
        e.status = static_cast<int>(select->integer(3));
        e.gamesLeft = static_cast<int>(select->integer(4));
        out.push_back(e);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::optional<int> SqlStore::joinTournament(std::int64_t tournamentId, std::int64_t playerId,
                                            int status, std::int64_t now) {
    using namespace tournament;
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    sql::Transaction transaction(db, sql::Access::Write);
    // The lock comes before the entry is read. Otherwise two requests of one player could both
    // find no entry and both insert one, or a game start could finish the entry between the read
    // and the update.
    auto t = tournamentIn(db, tournamentId, true);
    // Joining is open before the tournament begins as well as while it runs; only a finished or
    // cancelled one turns it down.
    if (!t || t->cancelled || statusAt(*t, now) == kFinished) return std::nullopt;

    std::optional<std::pair<int, std::int64_t>> entry;  // status, games left
    {
        auto select = db.prepare(
            "SELECT status, games_left FROM tournament_players WHERE tournament_id = ?1 AND "
            "player_id = ?2");
        select->bind(1, tournamentId).bind(2, playerId);
        if (select->step()) entry.emplace(static_cast<int>(select->integer(0)), select->integer(1));
    }
    int newStatus;
    if (!entry) {
        // A player without an entry can do nothing but join, so a request to leave ends here
        // without creating a row.
        if (status != kJoined) return std::nullopt;
        // A tournament that allows no games gives an entry that is done from the start.
        newStatus = t->maxGames > 0 ? kJoined : kDone;
        db.prepare(
              "INSERT INTO tournament_players (tournament_id, player_id, status, games_left) "
              "VALUES (?1, ?2, ?3, ?4)")
            ->bind(1, tournamentId)
            .bind(2, playerId)
            .bind(3, newStatus)
            .bind(4, t->maxGames)
            .run();
    } else {
        // Done stays done: there is nothing left to join or leave.
        newStatus = entry->first == kDone || entry->second <= 0 ? kDone : status;
        // games_left is left alone, so leaving and joining again doesn't refill it: with 5 games
        // allowed and 2 started, a player who leaves and returns still has 3.
        db.prepare(
              "UPDATE tournament_players SET status = ?3 WHERE tournament_id = ?1 AND "
              "player_id = ?2")
            ->bind(1, tournamentId)
            .bind(2, playerId)
            .bind(3, newStatus)
            .run();
    }
    transaction.commit();
    return newStatus;
}

GameStartOutcome SqlStore::startTournamentGame(std::int64_t tournamentId, std::int64_t playerId,
                                               std::int64_t now) {
    using namespace tournament;
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    sql::Transaction transaction(db, sql::Access::Write);
    auto t = tournamentIn(db, tournamentId, true);
    // Stricter than joining: a game can start only while the tournament is running at this moment.
    if (!t || t->cancelled || statusAt(*t, now) != kRunning) return {GameStartOutcome::Refused};

    std::int64_t gamesLeft = 0;
    {
        auto entry = db.prepare(
            "SELECT status, games_left FROM tournament_players WHERE tournament_id = ?1 AND "
            "player_id = ?2");
        entry->bind(1, tournamentId).bind(2, playerId);
        // An entry that is done passes this check on purpose of the next step: its last started
        // game may still be waiting for a link and has to be found again.
        if (!entry->step() || entry->integer(0) == kLeft) return {GameStartOutcome::NotJoined};
        gamesLeft = entry->integer(1);
    }
    {
        // SQLite's "+game_id": by the player's index, not by the index of every unlinked game
        // there is.
        auto open = db.prepare(
            db.postgres()
                ? "SELECT id FROM tournament_games WHERE tournament_id = ?1 AND player_id = ?2 "
                  "AND game_id IS NULL ORDER BY id LIMIT 1"
                : "SELECT id FROM tournament_games WHERE tournament_id = ?1 AND player_id = ?2 "
                  "AND +game_id IS NULL ORDER BY id LIMIT 1");
        open->bind(1, tournamentId).bind(2, playerId);
        if (open->step()) return {GameStartOutcome::Started, open->integer(0)};
    }
    if (gamesLeft <= 0) return {GameStartOutcome::NoGamesLeft};

    // The link that names this id carries no proof, so the id is drawn at random rather than
    // counted: nobody links a game to another player's tournament game by guessing. It stays
    // within the game's whole numbers.
    std::int64_t id = 0;
    // A taken id makes the insert return no row, so id stays 0 and the loop draws again, at most
    // 16 times. Zero can mean "none yet" because the draw below never yields it.
    for (int attempt = 0; attempt < 16 && id == 0; ++attempt) {
        auto insert = db.prepare(
            "INSERT INTO tournament_games (id, tournament_id, player_id, started_at) "
            "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (id) DO NOTHING RETURNING id");
        // randombytes_uniform excludes its upper bound, so the draw is 0 to 2147483646 and the
        // added one makes it 1 to 2147483647, the range of a positive 32-bit integer.
        insert->bind(1, std::int64_t(randombytes_uniform(0x7FFFFFFF)) + 1)
            .bind(2, tournamentId)
            .bind(3, playerId)
            .bind(4, now);
        if (insert->step()) {
            id = insert->integer(0);
            insert->run();
        }
    }
    if (id == 0) throw StoreError("no free tournament game id");
    // The game is spent when it starts, not when it is linked, so an abandoned one still counts.
    // Both expressions see the old value of games_left, hence the subtraction in each: from 3 the
    // entry goes to 2 and keeps its status, from 1 it goes to 0 and becomes done.
    db.prepare(
          "UPDATE tournament_players SET games_left = games_left - 1, status = CASE WHEN "
          "games_left - 1 <= 0 THEN ?3 ELSE status END WHERE tournament_id = ?1 AND "
          "player_id = ?2")
        ->bind(1, tournamentId)
        .bind(2, playerId)
        .bind(3, kDone)
        .run();
    transaction.commit();
    return {GameStartOutcome::Started, id};
}

LinkOutcome SqlStore::linkTournamentGame(std::int64_t tournamentGameId, std::int64_t gameId,
                                         std::int64_t now) {
    using namespace tournament;
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    sql::Transaction transaction(db, sql::Access::Write);
    std::int64_t tournamentId = 0, playerId = 0, startedAt = 0;
    {
        // The tournament is not known yet, so this first read happens without its lock and serves
        // to find which row to lock. The CASE column tells a missing link apart from a stored
        // number, which the COALESCE to 0 alone could not.
        auto tg = db.prepare(
            "SELECT tournament_id, player_id, started_at, CASE WHEN game_id IS NULL THEN 0 "
            "ELSE 1 END, COALESCE(game_id, 0) FROM tournament_games WHERE id = ?1");
        tg->bind(1, tournamentGameId);
        if (!tg->step()) return {LinkOutcome::Refused};
        tournamentId = tg->integer(0);
        playerId = tg->integer(1);
        startedAt = tg->integer(2);
        // The same link twice (a repeated request) is the same success.
        if (tg->integer(3) != 0) {
            if (tg->integer(4) == gameId) return {LinkOutcome::Linked, tournamentId};
            return {LinkOutcome::Refused};
        }
    }
    // The tournament's lock, then the tournament game read again under it: a link of the
    // same game in another process waits here and then finds it linked.
    auto t = tournamentIn(db, tournamentId, true);
    // PostgreSQL may have let another transaction commit a link while this one waited for the
    // lock, so the earlier answer can be stale. On SQLite the write transaction has kept other
    // writers out since before the first read.
    if (db.postgres()) {
        auto again = db.prepare(
            "SELECT CASE WHEN game_id IS NULL THEN 0 ELSE 1 END, COALESCE(game_id, 0) FROM "
            "tournament_games WHERE id = ?1");
        again->bind(1, tournamentGameId);
        if (again->step() && again->integer(0) != 0) {
            if (again->integer(1) == gameId) return {LinkOutcome::Linked, tournamentId};
            return {LinkOutcome::Refused};
        }
    }
    if (!t) return {LinkOutcome::Refused};
    // Reached only by a game not linked yet: repeating an existing link succeeds above even if the
    // tournament has been cancelled since.
    if (t->cancelled) return {LinkOutcome::Closed};

    std::int64_t receivedAt = 0, played = 0, sent = 0;
    {
        // The EXISTS column looks through the games of all tournaments, so one uploaded game can
        // fill only one tournament game.
        auto game = db.prepare(
            "SELECT player_id, game_type, played, sent, received_at, CASE WHEN EXISTS (SELECT 1 "
            "FROM tournament_games WHERE game_id = ?1) THEN 1 ELSE 0 END FROM games WHERE "
            "id = ?1");
        game->bind(1, gameId);
        if (!game->step()) return {LinkOutcome::Refused};
        // The upload has to belong to the player who started the tournament game, be of the
        // tournament's type and not be linked elsewhere.
        if (game->integer(0) != playerId || game->integer(1) != t->gameType ||
            game->integer(5) != 0)
            return {LinkOutcome::Refused};
        receivedAt = game->integer(4);
        // Both times come from the game's clock, so its error cancels out in the correction below.
        // With played 4000, sent 4600 and arrival at 1000, the game was sent 600 seconds after
        // play, which puts the play at 4000 - (4600 - 1000) = 400 on the service's clock.
        played = toUnix(parseDateTime(game->view(2)));
        sent = toUnix(parseDateTime(game->view(3)));
    }
    // The time of arrival is the service's own; the time of play is the game's clock, put on
    // the service's by the difference between the game's time of sending and the arrival.
    const std::int64_t playedHere = played - (sent - receivedAt);
    // Nothing uploaded in the second of the start can have been played since.
    if (receivedAt <= startedAt || playedHere < startedAt - kClockSlack)
        return {LinkOutcome::Refused};
    // The time of play is compared with the end, not the time of arrival or of this call, so a
    // game played in time can be uploaded and linked after the tournament is over. The slack
    // absorbs small errors at this end as it does at the start.
    if (playedHere > t->end + kClockSlack) return {LinkOutcome::Closed};

    // linked_at is more than a record: the standings use it to order games with equal results and
    // equal times of play.
    db.prepare("UPDATE tournament_games SET game_id = ?2, linked_at = ?3 WHERE id = ?1")
        ->bind(1, tournamentGameId)
        .bind(2, gameId)
        .bind(3, now)
        .run();
    // A game that arrives after the settlement is settled again with it.
    db.prepare("UPDATE tournaments SET settled = 0 WHERE id = ?1")->bind(1, tournamentId).run();
    // The link and the cleared settled flag take effect together. With the link alone, a late game
    // would show in the standings while dueTournaments passed the tournament over and its results
    // stayed as they were.
    transaction.commit();
    return {LinkOutcome::Linked, tournamentId};
}

// Games arrive best first, so the first row met for a player is that player's best and fixes the
// place in the list; later rows only raise the count of games. Results A 90, B 80, A 70 give A
// with best 90 and 2 games, then B with best 80 and 1 game.
std::vector<StandingRow> SqlStore::standingsIn(sql::Database& db, std::int64_t id) {
    // The inner join on game_id drops games that were started but not linked. Equal results go to
    // the earlier played, then the earlier linked, and the id at the end makes the order the same
    // on each read.
    auto select = db.prepare(
        "SELECT g.id, g.player_id, g.local_id, g.played, g.game_type, g.sent, g.result, g.cells, "
        "p.name, p.xp FROM tournament_games tg JOIN games g ON g.id = tg.game_id "
        "JOIN players p ON p.id = g.player_id WHERE tg.tournament_id = ?1 "
        "ORDER BY g.result DESC, g.played, tg.linked_at, g.id");
    select->bind(1, id);
    std::vector<StandingRow> rows;
    // Room for a list's hundred rows at once: grown a step at a time, its freed buffers
    // made the heap shrink and grow again on every call (12% of the call on SQLite).
    rows.reserve(128);
    // Holds positions in rows rather than pointers, which would dangle when the vector grows past
    // its reserve.
    std::map<std::int64_t, std::size_t> rowOf;
    while (select->step()) {
        const std::int64_t player = select->integer(1);
        if (auto it = rowOf.find(player); it != rowOf.end()) {
            ++rows[it->second].games;
            continue;
        }
        StandingRow row;
        row.games = 1;
        StoredGame& g = row.best;
        g.id = select->integer(0);
        g.game.playerId = player;
        g.game.localId = select->integer(2);
        g.game.played = parseDateTime(select->view(3));
        g.game.gameType = static_cast<int>(select->integer(4));
        g.game.sent = parseDateTime(select->view(5));
        g.game.result = static_cast<int>(select->integer(6));
        g.game.cells = parseCells(select->view(7));
        g.playerName = select->text(8);
        g.playerXp = select->integer(9);
        // Taken before the push, so the size is the index the new row is about to get.
        rowOf[player] = rows.size();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<StandingRow> SqlStore::standings(std::int64_t tournamentId) {
    auto s = session(Use::Read);
    return standingsIn(s->db(), tournamentId);
}

// The comparison is strict: a tournament ending at 500 is due from 501. One that was settled comes
// back here when a late link clears its flag.
std::vector<Tournament> SqlStore::dueTournaments(std::int64_t now) {
    auto s = session(Use::Read);
    return tournamentsWhere(s->db(),
                            "WHERE cancelled = 0 AND settled = 0 AND end_at < ?1 ORDER BY id",
                            [&](sql::Statement& select) { select.bind(1, now); });
}

std::optional<std::int64_t> SqlStore::nextUnsettledEnd() {
    auto s = session(Use::Read);
    auto select = s->db().prepare(
        "SELECT end_at FROM tournaments WHERE cancelled = 0 AND settled = 0 ORDER BY end_at "
        "LIMIT 1");
    if (!select->step()) return std::nullopt;
    return select->integer(0);
}

// Replaces the whole settlement, so it can run again after a late game. XP is corrected by the
// difference between the old and the new results; running it twice with the same outcome changes
// no player's XP.
void SqlStore::settleTournament(std::int64_t tournamentId, const SettleRule& rule) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    sql::Transaction transaction(db, sql::Access::Write);
    auto t = tournamentIn(db, tournamentId, true);
    if (!t || t->cancelled) return;
    // The rule runs with the transaction open and the tournament locked, so its running time adds
    // to the wait of other requests for this tournament.
    const std::vector<SettledPlace> places = rule(*t, standingsIn(db, tournamentId));

    std::map<std::int64_t, std::int64_t> xpDelta;
    {
        // The old XP is booked as negative before its rows are deleted, and the new XP is added
        // below. Old results of A 30 and B 20 followed by new ones of A 20 and C 10 give A -10, B
        // -20 and C +10.
        auto old =
            db.prepare("SELECT player_id, xp FROM tournament_results WHERE tournament_id = ?1");
        old->bind(1, tournamentId);
        while (old->step()) xpDelta[old->integer(0)] -= old->integer(1);
    }
    // Inserting over the old rows would not be enough: a player who no longer has a place must
    // lose the earlier result.
    db.prepare("DELETE FROM tournament_results WHERE tournament_id = ?1")
        ->bind(1, tournamentId)
        .run();
    for (const SettledPlace& p : places) {
        db.prepare(
              "INSERT INTO tournament_results (tournament_id, player_id, place, result, "
              "stars_cents, xp) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
            ->bind(1, tournamentId)
            .bind(2, p.playerId)
            .bind(3, p.place)
            .bind(4, p.result)
            .bind(5, p.starsCents)
            .bind(6, p.xp)
            .run();
        xpDelta[p.playerId] += p.xp;
    }
    // The map iterates by ascending player number. Settlements of different tournaments share
    // players but not the tournament's lock, and taking the player rows in one order keeps two
    // such transactions from waiting on each other in a circle.
    for (const auto& [player, delta] : xpDelta) {  // by number, as every writer of XP
        // A zero difference skips just the XP update. The stars are refreshed regardless, since
        // place, result or stars may have changed while the XP stayed equal, and players found
        // only in the old results have to be refreshed too.
        if (delta != 0)
            db.prepare("UPDATE players SET xp = xp + ?2 WHERE id = ?1")
                ->bind(1, player)
                .bind(2, delta)
                .run();
        refreshStars(db, player, t->gameType);
    }
    db.prepare("UPDATE tournaments SET settled = 1 WHERE id = ?1")->bind(1, tournamentId).run();
    transaction.commit();
}

std::vector<SettledPlace> SqlStore::settlement(std::int64_t tournamentId) {
    auto s = session(Use::Read);
    // Reads what was last stored, without looking at the settled flag: after a late link this
    // still returns the previous settlement until the new one commits. It is empty for a
    // tournament with no stored results.
    auto select = s->db().prepare(
        "SELECT player_id, place, result, stars_cents, xp FROM tournament_results "
        "WHERE tournament_id = ?1 ORDER BY place, player_id");
    select->bind(1, tournamentId);
    std::vector<SettledPlace> out;
    while (select->step()) {
        SettledPlace p;
        p.playerId = select->integer(0);
        p.place = static_cast<int>(select->integer(1));
        p.result = static_cast<int>(select->integer(2));
        p.starsCents = select->integer(3);
        p.xp = static_cast<int>(select->integer(4));
        out.push_back(p);
    }
    return out;
}

std::vector<StarsRow> SqlStore::readStars(int gameType, std::size_t limit) {
    auto s = session(Use::Read);
    // Players without a summary row, thus without a settled result of this type, don't appear.
    // Equal stars are ordered by player number, so the limit cuts at the same point each time.
    auto select = s->db().prepare(
        "SELECT s.player_id, p.name, p.xp, s.stars_cents, s.last_place, s.last_result "
        "FROM player_stars s JOIN players p ON p.id = s.player_id WHERE s.game_type = ?1 "
        "ORDER BY s.stars_cents DESC, s.player_id LIMIT ?2");
    select->bind(1, gameType).bind(2, static_cast<std::int64_t>(limit));
    std::vector<StarsRow> out;
    while (select->step()) {
        StarsRow row;
        row.playerId = select->integer(0);
        row.playerName = select->text(1);
        row.playerXp = select->integer(2);
        row.starsCents = select->integer(3);
        row.lastPlace = static_cast<int>(select->integer(4));
        row.lastResult = static_cast<int>(select->integer(5));
        out.push_back(std::move(row));
    }
    return out;
}

std::int64_t SqlStore::monthlyNext(std::int64_t current) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    sql::Transaction transaction(db, sql::Access::Write);
    // The first call stores its current month; on later calls the row exists and the argument has
    // no effect. If the stored value is 7, a call with 9 still returns 7, so months that passed in
    // between aren't skipped.
    db.prepare(
          "INSERT INTO award_state (key, value) VALUES ('monthly_next', ?1) ON CONFLICT DO "
          "NOTHING")
        ->bind(1, current)
        .run();
    std::int64_t next = 0;
    {
        auto select = db.prepare("SELECT value FROM award_state WHERE key = 'monthly_next'");
        if (!select->step()) throw StoreError("the monthly award's state is missing");
        next = select->integer(0);
    }
    transaction.commit();
    return next;
}

void SqlStore::setMonthlyNext(std::int64_t month) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    // Taking the larger value keeps a slower process from moving the month back: with 8 stored, a
    // call with 7 leaves 8. This is a plain UPDATE, so it does nothing until monthlyNext has
    // created the row.
    db.prepare(std::string("UPDATE award_state SET value = ") +
               (db.postgres() ? "GREATEST" : "max") + "(value, ?1) WHERE key = 'monthly_next'")
        ->bind(1, month)
        .run();
}

bool SqlStore::awardMonth(int gameType, std::int64_t month, const std::vector<XpAward>& awards) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    sql::Transaction transaction(db, sql::Access::Write);
    {
        // The key makes the award once per type and month, whichever process comes first.
        auto once = db.prepare(
            "INSERT INTO monthly_awards (game_type, month) VALUES (?1, ?2) ON CONFLICT DO "
            "NOTHING");
        // On a conflict nothing is inserted and changed() isn't 1, so the method returns before
        // any XP is touched. An empty list of awards still records the month, and a later call for
        // it returns false.
        once->bind(1, gameType).bind(2, month).run();
        if (once->changed() != 1) return false;
    }
    // In the order of the players' numbers, as every writer of XP.
    std::vector<XpAward> sorted = awards;
    // Uses the same ascending order as settleTournament, so the two can't lock the same players in
    // opposite orders.
    std::sort(sorted.begin(), sorted.end(),
              [](const XpAward& a, const XpAward& b) { return a.playerId < b.playerId; });
    // Each award is added to the current XP, so a player listed twice, with 10 and 5, gains 15.
    for (const XpAward& a : sorted)
        db.prepare("UPDATE players SET xp = xp + ?2 WHERE id = ?1")
            ->bind(1, a.playerId)
            .bind(2, a.xp)
            .run();
    // The row in monthly_awards and the XP become visible together. Committed apart, a failure in
    // between would leave the month marked as awarded with the XP missing, and a retry would be
    // turned away.
    transaction.commit();
    return true;
}

}  // namespace zubrel::server

/*
 * Reads and changes players, games, monthly bests, news, failed proofs, devices and rates in SQL
 * that serves both SQLite and PostgreSQL. A method takes a session for reading or writing,
 * prepares statements on its database, binds the numbered parameters and steps the rows into plain
 * records. Statements that must agree share one Transaction, which rolls back on an early return
 * or an exception. Races between processes are mostly settled inside a statement, by ON CONFLICT
 * or by a WHERE on a value read earlier, and a returned row or changed() tells whether the caller
 * won.
 */
#include "store/SqlStore.h"

#include <unordered_set>

#include "rules/Names.h"
#include "rules/Rank.h"
#include "store/SqliteRows.h"

namespace zubrel::server {
namespace {

using namespace sqlite_rows;  // the stored forms of dates and tables are the same

// playerIn reads these columns by position, so a change of order here needs the same change there.
constexpr const char* kPlayerColumns =
    "SELECT id, name, email, password_hash, one_time_hash, one_time_expires, last_mail_at, xp "
    "FROM players ";

// Reads at most one row; no row means no such player.
std::optional<PlayerRecord> playerIn(sql::Statement& select) {
    if (!select.step()) return std::nullopt;
    PlayerRecord p;
    p.id = select.integer(0);
    p.name = select.text(1);
    p.email = select.text(2);
    p.passwordHash = select.text(3);
    p.oneTimeHash = select.text(4);
    p.oneTimeExpires = select.integer(5);
    p.lastMailAt = select.integer(6);
    p.xp = select.integer(7);
    return p;
}

// SQLite's max takes several values in one row, while PostgreSQL's max only aggregates over rows
// and GREATEST does this work.
const char* greatest(const sql::Database& db) {
    return db.postgres() ? "GREATEST" : "max";
}

}  // namespace

// Gives nullopt when the name or its key is taken. The NOT EXISTS test catches a name already
// stored; ON CONFLICT DO NOTHING catches one that another process inserts between the test and the
// insert. Either way no row is returned.
std::optional<std::int64_t> SqlStore::insertPlayer(const std::string& name,
                                                   const std::string& passwordHash,
                                                   const std::string& created, std::int64_t now) {
    // The check before the insert keeps a taken name from spending a number.
    auto s = session(Use::Write);
    // The casts state the parameters' types, which PostgreSQL does not take from the target
    // columns inside a SELECT list as it does in VALUES.
    auto insert = s->db().prepare(
        "INSERT INTO players (name, password_hash, created, registered_at, name_key) "
        "SELECT CAST(?1 AS TEXT), CAST(?2 AS TEXT), CAST(?3 AS TEXT), CAST(?4 AS BIGINT), "
        "CAST(?5 AS TEXT) WHERE NOT EXISTS (SELECT 1 FROM players WHERE name = ?1 OR "
        "name_key = ?5) ON CONFLICT DO NOTHING RETURNING id");
    insert->bind(1, name).bind(2, passwordHash).bind(3, created).bind(4, now);
    insert->bind(5, names::key(name));
    if (!insert->step()) return std::nullopt;
    const std::int64_t id = insert->integer(0);
    // Stepping past the returned row lets the statement finish; SQLite completes a write outside a
    // transaction only then.
    insert->run();
    return id;
}

std::optional<PlayerRecord> SqlStore::playerById(std::int64_t id) {
    auto s = session(Use::Read);
    auto select = s->db().prepare(std::string(kPlayerColumns) + "WHERE id = ?1");
    select->bind(1, id);
    return playerIn(*select);
}

// Compares the name itself and not name_key, so a name that insertPlayer refuses for its key need
// not be found here.
std::optional<PlayerRecord> SqlStore::playerByName(const std::string& name) {
    auto s = session(Use::Read);
    auto select = s->db().prepare(std::string(kPlayerColumns) + "WHERE name = ?1");
    select->bind(1, name);
    return playerIn(*select);
}

void SqlStore::setEmail(std::int64_t id, const std::string& email) {
    auto s = session(Use::Write);
    s->db()
        .prepare("UPDATE players SET email = ?2 WHERE id = ?1")
        ->bind(1, id)
        .bind(2, email)
        .run();
}

// A new password also ends any one-time password, in the same statement, so that no reader sees
// the new hash beside the old one-time hash.
void SqlStore::setPasswordHash(std::int64_t id, const std::string& passwordHash) {
    auto s = session(Use::Write);
    s->db()
        .prepare(
            "UPDATE players SET password_hash = ?2, one_time_hash = '', one_time_expires = 0 "
            "WHERE id = ?1")
        ->bind(1, id)
        .bind(2, passwordHash)
        .run();
}

// Writes only if last_mail_at still holds the value the caller read. If two requests both read 100
// and the first stores 500, the second finds no row with 100 and gets false, so one of them wins.
// This needs mailedAt to differ from lastMailAt.
bool SqlStore::setOneTimePassword(std::int64_t id, const std::string& hash, std::int64_t expires,
                                  std::int64_t mailedAt, std::int64_t lastMailAt) {
    auto s = session(Use::Write);
    auto update = s->db().prepare(
        "UPDATE players SET one_time_hash = ?2, one_time_expires = ?3, last_mail_at = ?4 "
        "WHERE id = ?1 AND last_mail_at = ?5");
    update->bind(1, id).bind(2, hash).bind(3, expires).bind(4, mailedAt).bind(5, lastMailAt).run();
    return update->changed() == 1;
}

// Moves the one-time hash into the password's place only while the row still holds the hash the
// caller passed. The same update clears it, so a second call with that hash changes no row and
// returns false.
bool SqlStore::promoteOneTimePassword(std::int64_t id, const std::string& oneTimeHash) {
    auto s = session(Use::Write);
    auto update = s->db().prepare(
        "UPDATE players SET password_hash = one_time_hash, one_time_hash = '', "
        "one_time_expires = 0 WHERE id = ?1 AND one_time_hash = ?2 AND one_time_hash <> ''");
    update->bind(1, id).bind(2, oneTimeHash).run();
    return update->changed() == 1;
}

std::vector<StoredGame> SqlStore::readGames(const GameQuery& query) {
    auto s = session(Use::Read);
    // A playerId of 0 asks for the games of all players, and a month counts only when both year
    // and month are set.
    const bool byPlayer = query.playerId != 0;
    const bool byMonth = query.year && query.month;
    // Each form matches an index in the list's order (see the schema). Parameters are
    // numbered without gaps: PostgreSQL must know the type of each one.
    std::string sql =
        "SELECT g.id, g.player_id, g.local_id, g.played, g.game_type, g.sent, g.result, g.cells, "
        "p.name, p.xp FROM games g JOIN players p ON p.id = g.player_id WHERE g.game_type = ?1";
    // next is the number of the next free parameter. A player's month uses ?2 for the player, ?3
    // and ?4 for the range and ?5 for the limit; everyone's month uses ?2 for the month and ?3 for
    // the limit.
    int next = 2;
    if (byPlayer) sql += " AND g.player_id = ?" + std::to_string(next++);
    // A player's month reads the player's games; the month of everyone its own index.
    if (byMonth && byPlayer) {
        sql += " AND g.played >= ?" + std::to_string(next) + " AND g.played < ?" +
               std::to_string(next + 1);
        next += 2;
    } else if (byMonth) {
        sql += " AND substr(g.played, 1, 7) = ?" + std::to_string(next++);
    }
    // Of equal results the earlier game comes first, and the id settles what is left, so a limit
    // cuts the list at the same place each time.
    sql += " ORDER BY g.result DESC, g.played, g.id LIMIT ?" + std::to_string(next);

    auto select = s->db().prepare(sql);
    // The bindings follow the same conditions in the same order as the text above; a condition
    // added to one must be added to the other.
    int at = 1;
    select->bind(at++, query.gameType);
    if (byPlayer) select->bind(at++, query.playerId);
    if (byMonth && byPlayer) {
        // The range takes in its start and leaves out its end, so no month length is needed:
        // December 2024 runs from 2024-12-01 up to, but not including, 2025-01-01.
        DateTime from{*query.year, *query.month, 1, 0, 0, 0};
        DateTime to = *query.month == 12 ? DateTime{*query.year + 1, 1, 1, 0, 0, 0}
                                         : DateTime{*query.year, *query.month + 1, 1, 0, 0, 0};
        select->bind(at, formatDateTime(from)).bind(at + 1, formatDateTime(to));
        at += 2;
    } else if (byMonth) {
        select->bind(at++, monthPrefix(*query.year, *query.month));
    }
    select->bind(at, query.limit);

    std::vector<StoredGame> rows;
    while (select->step()) {
        StoredGame row;
        row.id = select->integer(0);
        row.game.playerId = select->integer(1);
        row.game.localId = select->integer(2);
        row.game.played = parseDateTime(select->view(3));
        row.game.gameType = static_cast<int>(select->integer(4));
        row.game.sent = parseDateTime(select->view(5));
        row.game.result = static_cast<int>(select->integer(6));
        row.game.cells = parseCells(select->view(7));
        row.playerName = select->text(8);
        row.playerXp = select->integer(9);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Chooses whom the ranking shows, then reads those players' details. Players with a paid place in
// one of the months are all taken, even when they number more than rows; the two later queries
// only fill the list up to rows.
RankStanding SqlStore::rankStanding(int gameType, int firstMonth, int paidPlaces, int rows) {
    constexpr int kMonths = RankStanding::kMonths;
    const int lastMonth = firstMonth + kMonths - 1;
    auto s = session(Use::Read);
    sql::Database& db = s->db();
    // The results, the choice and the players' details must come from one state, or a game stored
    // in between could give a place to someone the results do not show. Declared after the
    // session, the transaction also ends before it.
    sql::Transaction snapshot(db, sql::Access::Snapshot);
    RankStanding standing;
    readMonthResults(db, gameType, firstMonth, standing);

    // chosen keeps the order in which players were found and seen drops repeats, since one player
    // can earn places in several months.
    std::vector<std::int64_t> chosen;
    std::unordered_set<std::int64_t> seen;
    auto choose = [&](std::int64_t id) {
        if (seen.insert(id).second) chosen.push_back(id);
    };
    // Everyone with a paid place.
    for (int c = 0; c < kMonths; ++c) {
        // Everyone at or above the lowest result that is still paid is taken, which brings in ties
        // at the last place. A month without such a result is skipped.
        const std::optional<int> lowest = rank::lowestPaidResult(standing.results[c], paidPlaces);
        if (!lowest) continue;
        auto paid = db.prepare(
            "SELECT player_id FROM month_bests WHERE game_type = ?1 AND month = ?2 AND "
            "result >= ?3");
        paid->bind(1, gameType).bind(2, firstMonth + c).bind(3, *lowest);
        while (paid->step()) choose(paid->integer(0));
    }
    // The rest earn nothing: next come the places of the current month, then registration.
    const std::size_t paid = chosen.size();
    const auto wanted = static_cast<std::size_t>(rows);
    if (paid < wanted) {
        auto next = db.prepare(
            "SELECT player_id FROM month_bests WHERE game_type = ?1 AND month = ?2 "
            "ORDER BY result DESC, player_id LIMIT ?3");
        // The limit allows for players already chosen. With rows 100 and 30 paid, 130 are read; at
        // most 30 of them are repeats, so 100 new ones remain for the 70 free rows.
        next->bind(1, gameType).bind(2, lastMonth).bind(3, static_cast<std::int64_t>(rows + paid));
        while (chosen.size() < wanted && next->step()) choose(next->integer(0));
    }
    if (chosen.size() < wanted) {
        auto rest = db.prepare(
            "SELECT DISTINCT player_id FROM month_bests WHERE game_type = ?1 AND month BETWEEN "
            "?2 AND ?3 ORDER BY player_id LIMIT ?4");
        rest->bind(1, gameType).bind(2, firstMonth).bind(3, lastMonth);
        // The same allowance, now counted from all chosen so far, since the query before may have
        // added some.
        rest->bind(4, static_cast<std::int64_t>(rows + chosen.size()));
        while (chosen.size() < wanted && rest->step()) choose(rest->integer(0));
    }
    readRankPlayers(db, gameType, firstMonth, chosen, standing);
    snapshot.commit();
    return standing;
}

// Gives one row for each player and month with a game in the range, from included and to left out.
// The rows come in no set order, so a caller that needs one must sort them.
std::vector<MonthBest> SqlStore::monthBests(int gameType, const DateTime& from,
                                            const DateTime& to) {
    auto s = session(Use::Read);
    // Grouping by p.id as well lets PostgreSQL accept p.name and p.xp outside an aggregate,
    // because the primary key determines them.
    auto select = s->db().prepare(
        "SELECT g.player_id, p.name, p.xp, substr(g.played, 1, 7), MAX(g.result) FROM games g "
        "JOIN players p ON p.id = g.player_id WHERE g.game_type = ?1 AND g.played >= ?2 "
        "AND g.played < ?3 GROUP BY g.player_id, p.id, substr(g.played, 1, 7)");
    select->bind(1, gameType).bind(2, formatDateTime(from)).bind(3, formatDateTime(to));
    std::vector<MonthBest> rows;
    while (select->step()) {
        MonthBest row;
        row.playerId = select->integer(0);
        row.playerName = select->text(1);
        row.playerXp = select->integer(2);
        // The month alone is filled up to a full date for the parser: "2024-03" is read as
        // 2024-03-01 00:00:00.
        const DateTime first = parseDateTime(select->text(3) + "-01 00:00:00");  // "YYYY-MM"
        row.year = first.year;
        row.month = first.month;
        row.result = static_cast<int>(select->integer(4));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::int64_t SqlStore::insertNews(const NewsItem& item) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    // The item and its lines are stored together or not at all: an exception before the commit
    // rolls both back.
    sql::Transaction transaction(db, sql::Access::Write);
    std::int64_t id = 0;
    {
        auto insert = db.prepare(
            "INSERT INTO news (status, year, month, day, title_en, title_sl) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6) RETURNING id");
        insert->bind(1, item.status).bind(2, item.year).bind(3, item.month).bind(4, item.day);
        insert->bind(5, item.titleEN).bind(6, item.titleSL);
        if (!insert->step()) throw StoreError("insert returned no id");
        id = insert->integer(0);
        // SQLite refuses a commit while a write statement is still in progress, so the insert is
        // run to its end.
        insert->run();
    }
    for (std::size_t j = 0; j < item.lines.size(); ++j) {
        auto line = db.prepare(
            "INSERT INTO news_lines (news_id, line, pos_y, text_en, text_sl) "
            "VALUES (?1, ?2, ?3, ?4, ?5)");
        // Lines are numbered from 1 in the order of the vector, and readNews sorts by that number
        // to restore it.
        line->bind(1, id).bind(2, static_cast<std::int64_t>(j + 1)).bind(3, item.lines[j].posY);
        line->bind(4, item.lines[j].textEN).bind(5, item.lines[j].textSL);
        line->run();
    }
    transaction.commit();
    return id;
}

// Returns false only when there is no such item. Setting the status it already has returns true
// but leaves the version as it was.
bool SqlStore::setNewsStatus(std::int64_t id, int status) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    sql::Transaction transaction(db, sql::Access::Write);
    bool changed = false;
    {
        // FOR UPDATE holds the row in PostgreSQL until the commit, so two changes at once cannot
        // both compare with the same old status and count twice. SQLite needs no such words, as
        // the write transaction already keeps other writers out.
        auto before = db.prepare(db.postgres() ? "SELECT status FROM news WHERE id = ?1 FOR UPDATE"
                                               : "SELECT status FROM news WHERE id = ?1");
        before->bind(1, id);
        if (!before->step()) return false;
        changed = before->integer(0) != status;
    }
    db.prepare("UPDATE news SET status = ?1 WHERE id = ?2")->bind(1, status).bind(2, id).run();
    // Only what every player sees counts as new: a preview changes nothing for them.
    if (changed && status == kNewsPublished)
        db.prepare("UPDATE news_version SET version = version + 1 WHERE id = 1")->run();
    transaction.commit();
    return true;
}

NewsSet SqlStore::readNews() {
    auto s = session(Use::Read);
    sql::Database& db = s->db();
    // Without one snapshot, a change between the reads could pair the old version number with the
    // new items.
    sql::Transaction snapshot(db, sql::Access::Snapshot);
    NewsSet set;
    {
        auto version = db.prepare("SELECT version FROM news_version WHERE id = 1");
        if (version->step()) set.version = version->integer(0);
    }
    {
        auto items = db.prepare(
            "SELECT id, status, year, month, day, title_en, title_sl FROM news ORDER BY id");
        while (items->step()) {
            NewsItem item;
            item.id = items->integer(0);
            item.status = static_cast<int>(items->integer(1));
            item.year = static_cast<int>(items->integer(2));
            item.month = static_cast<int>(items->integer(3));
            item.day = static_cast<int>(items->integer(4));
            item.titleEN = items->text(5);
            item.titleSL = items->text(6);
            set.items.push_back(std::move(item));
        }
    }
    {
        auto lines = db.prepare(
            "SELECT news_id, pos_y, text_en, text_sl FROM news_lines ORDER BY news_id, line");
        // Items and lines both come in rising id order, so one pass joins them and k never moves
        // back. With items 3, 5 and 8, a line of item 5 moves k from 0 to 1 and the next line of 5
        // finds it there.
        std::size_t k = 0;
        while (lines->step()) {
            const std::int64_t id = lines->integer(0);
            while (k < set.items.size() && set.items[k].id < id) ++k;
            // A line whose item is not in the list is passed over.
            if (k == set.items.size() || set.items[k].id != id) continue;
            set.items[k].lines.push_back(
                {static_cast<int>(lines->integer(1)), lines->text(2), lines->text(3)});
        }
    }
    snapshot.commit();
    return set;
}

// A subject without a row gets ProofFailures as it is first made.
ProofFailures SqlStore::proofFailures(const std::string& subject) {
    auto s = session(Use::Read);
    auto select =
        s->db().prepare("SELECT failures, blocked_until FROM proof_failures WHERE subject = ?1");
    select->bind(1, subject);
    ProofFailures out;
    if (select->step()) {
        out.failures = select->integer(0);
        out.blockedUntil = select->integer(1);
    }
    return out;
}

// Counts a failure and sets the block that follows from the new count, in one transaction.
// blockSeconds is called while that transaction is open, so it should be quick and must not wait
// on another write to the store.
ProofFailures SqlStore::addProofFailure(
    const std::string& subject, std::int64_t now, std::int64_t forgetAfter,
    const std::function<std::int64_t(std::int64_t failures)>& blockSeconds) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    sql::Transaction transaction(db, sql::Access::Write);
    ProofFailures out;
    {
        // Counted in one statement: failures from several processes at once all count.
        auto counted = db.prepare(
            "INSERT INTO proof_failures (subject, failures, last_at, blocked_until) "
            "VALUES (?1, 1, ?2, 0) ON CONFLICT (subject) DO UPDATE SET failures = CASE WHEN "
            "proof_failures.last_at + ?3 >= ?2 THEN proof_failures.failures + 1 ELSE 1 END, "
            "last_at = ?2 RETURNING failures");
        // The count goes on while the last failure is at most forgetAfter old. With last_at 1000
        // and forgetAfter 3600, a failure at 4600 adds one, and one at 4601 starts again from 1.
        counted->bind(1, subject).bind(2, now).bind(3, forgetAfter);
        if (!counted->step()) throw StoreError("a failure was not counted");
        out.failures = counted->integer(0);
        counted->run();
    }
    const std::int64_t block = blockSeconds(out.failures);
    // A block of zero or less stores 0, which also replaces an earlier block; 60 seconds at time
    // 1000 stores 1060.
    out.blockedUntil = block > 0 ? now + block : 0;
    db.prepare("UPDATE proof_failures SET blocked_until = ?2 WHERE subject = ?1")
        ->bind(1, subject)
        .bind(2, out.blockedUntil)
        .run();
    transaction.commit();
    return out;
}

// Removing the row makes the next failure count as the first.
void SqlStore::clearProofFailures(const std::string& subject) {
    auto s = session(Use::Write);
    s->db().prepare("DELETE FROM proof_failures WHERE subject = ?1")->bind(1, subject).run();
}

// 0 stands for a device not known for this player.
std::int64_t SqlStore::deviceSeenAt(std::int64_t playerId, const std::string& device) {
    auto s = session(Use::Read);
    auto select =
        s->db().prepare("SELECT seen_at FROM known_devices WHERE player_id = ?1 AND device = ?2");
    select->bind(1, playerId).bind(2, device);
    return select->step() ? select->integer(0) : 0;
}

void SqlStore::rememberDevice(std::int64_t playerId, const std::string& device, std::int64_t now,
                              std::int64_t forgetBefore) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    sql::Transaction transaction(db, sql::Access::Write);
    // Only this player's devices are cleared, and one seen exactly at forgetBefore stays.
    db.prepare("DELETE FROM known_devices WHERE player_id = ?1 AND seen_at < ?2")
        ->bind(1, playerId)
        .bind(2, forgetBefore)
        .run();
    // Taking the later time keeps seen_at from going back when calls arrive out of order: with 200
    // stored, a call for 150 leaves 200.
    db.prepare(std::string("INSERT INTO known_devices (player_id, device, seen_at) VALUES (?1, ?2, "
                           "?3) ON CONFLICT (player_id, device) DO UPDATE SET seen_at = ") +
               greatest(db) + "(known_devices.seen_at, excluded.seen_at)")
        ->bind(1, playerId)
        .bind(2, device)
        .bind(3, now)
        .run();
    transaction.commit();
}

bool SqlStore::takeRateSlot(const std::string& subject, std::int64_t now, std::int64_t interval,
                            std::int64_t window) {
    auto s = session(Use::Write);
    sql::Database& db = s->db();
    // next_at runs ahead of now by interval per event taken and falls back with time; an
    // event is allowed while it stays within window of now. One statement, so that
    // processes taking slots at once all count.
    const std::string later = std::string(greatest(db)) + "(rate_slots.next_at, ?2) + ?3";
    auto take = db.prepare(
        "INSERT INTO rate_slots (subject, next_at) VALUES (?1, CAST(?2 AS BIGINT) + "
        "CAST(?3 AS BIGINT)) ON CONFLICT (subject) DO UPDATE SET next_at = " +
        later + " WHERE " + later + " - ?2 <= ?4");
    // A refused event fails the WHERE and changes no row, so repeated tries do not push next_at
    // further away.
    take->bind(1, subject).bind(2, now).bind(3, interval).bind(4, window).run();
    return take->changed() == 1;
}

// Undoes one taken slot and must get the same interval: 120 goes back to 110. A next_at that falls
// behind the clock earns nothing extra, because takeRateSlot counts from the later of the two.
void SqlStore::returnRateSlot(const std::string& subject, std::int64_t interval) {
    auto s = session(Use::Write);
    s->db()
        .prepare("UPDATE rate_slots SET next_at = next_at - ?2 WHERE subject = ?1")
        ->bind(1, subject)
        .bind(2, interval)
        .run();
}

}  // namespace zubrel::server

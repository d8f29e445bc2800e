#include "store/sqlite/SqliteStore.h"

#include <array>
#include <cstdio>
#include <deque>
#include <unordered_set>

#include "rules/Experience.h"
#include "rules/Names.h"
#include "rules/Rank.h"
#include "store/SqlMigrations.h"
#include "store/SqliteRows.h"
#include "store/sqlite/SqliteLease.h"

namespace zubrel::server {
namespace {

using namespace sqlite_rows;

// Migrations in order; entry i brings the schema from version i to i + 1.
const char* const kMigrations[] = {
    R"(
CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    email TEXT NOT NULL DEFAULT '',
    created TEXT NOT NULL,
    registered_at INTEGER NOT NULL,
    one_time_hash TEXT NOT NULL DEFAULT '',
    one_time_expires INTEGER NOT NULL DEFAULT 0,
    last_mail_at INTEGER NOT NULL DEFAULT 0,
    xp INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE games (
    id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id),
    local_id INTEGER NOT NULL,
    played TEXT NOT NULL,
    game_type INTEGER NOT NULL,
    sent TEXT NOT NULL,
    result INTEGER NOT NULL,
    cells TEXT NOT NULL,
    xp INTEGER NOT NULL,
    xp_day INTEGER NOT NULL,
    UNIQUE (player_id, local_id, played)
);
CREATE INDEX games_by_result ON games (game_type, result DESC);
CREATE INDEX games_by_player ON games (player_id, game_type, result DESC);
CREATE INDEX games_by_day ON games (player_id, xp_day, game_type, xp DESC);
CREATE TABLE daily_xp (
    player_id INTEGER NOT NULL REFERENCES players(id),
    xp_day INTEGER NOT NULL,
    game_type INTEGER NOT NULL,
    xp INTEGER NOT NULL,
    PRIMARY KEY (player_id, xp_day, game_type)
);
)",
    R"(
CREATE TABLE news (
    id INTEGER PRIMARY KEY,
    status INTEGER NOT NULL,
    year INTEGER NOT NULL,
    month INTEGER NOT NULL,
    day INTEGER NOT NULL,
    title_en TEXT NOT NULL,
    title_sl TEXT NOT NULL
);
CREATE TABLE news_lines (
    news_id INTEGER NOT NULL REFERENCES news(id),
    line INTEGER NOT NULL,
    pos_y INTEGER NOT NULL,
    text_en TEXT NOT NULL,
    text_sl TEXT NOT NULL,
    PRIMARY KEY (news_id, line)
);
CREATE TABLE news_version (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    version INTEGER NOT NULL
);
INSERT INTO news_version (id, version) VALUES (1, 0);
)",
    R"(
ALTER TABLE games ADD COLUMN received_at INTEGER NOT NULL DEFAULT 0;
CREATE TABLE tournaments (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    game_type INTEGER NOT NULL,
    active_from INTEGER NOT NULL,
    active_to INTEGER NOT NULL,
    begin_at INTEGER NOT NULL,
    end_at INTEGER NOT NULL,
    max_games INTEGER NOT NULL,
    value INTEGER NOT NULL,
    cancelled INTEGER NOT NULL DEFAULT 0,
    settled INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX tournaments_by_end ON tournaments (end_at);
CREATE TABLE tournament_players (
    id INTEGER PRIMARY KEY,
    tournament_id INTEGER NOT NULL REFERENCES tournaments(id),
    player_id INTEGER NOT NULL REFERENCES players(id),
    status INTEGER NOT NULL,
    games_left INTEGER NOT NULL,
    UNIQUE (tournament_id, player_id)
);
CREATE INDEX tournament_players_by_player ON tournament_players (player_id);
CREATE TABLE tournament_games (
    id INTEGER PRIMARY KEY,
    tournament_id INTEGER NOT NULL REFERENCES tournaments(id),
    player_id INTEGER NOT NULL REFERENCES players(id),
    started_at INTEGER NOT NULL,
    game_id INTEGER UNIQUE REFERENCES games(id),
    linked_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX tournament_games_by_player ON tournament_games (tournament_id, player_id);
CREATE TABLE tournament_results (
    tournament_id INTEGER NOT NULL REFERENCES tournaments(id),
    player_id INTEGER NOT NULL REFERENCES players(id),
    place INTEGER NOT NULL,
    result INTEGER NOT NULL,
    stars_cents INTEGER NOT NULL,
    xp INTEGER NOT NULL,
    PRIMARY KEY (tournament_id, player_id)
);
CREATE INDEX tournament_results_by_player ON tournament_results (player_id);
CREATE TABLE player_stars (
    player_id INTEGER NOT NULL REFERENCES players(id),
    game_type INTEGER NOT NULL,
    stars_cents INTEGER NOT NULL,
    last_place INTEGER NOT NULL,
    last_result INTEGER NOT NULL,
    PRIMARY KEY (player_id, game_type)
);
CREATE INDEX player_stars_ranked ON player_stars (game_type, stars_cents DESC, player_id);
CREATE TABLE monthly_awards (
    game_type INTEGER NOT NULL,
    month INTEGER NOT NULL,
    PRIMARY KEY (game_type, month)
);
CREATE TABLE award_state (
    key TEXT PRIMARY KEY,
    value INTEGER NOT NULL
);
)",
    // Indexes in the lists' own order, so a list reads its 100 rows and stops; each player's
    // best of each month and type, and how many players hold each best, so the rank reads
    // neither the games nor every player; a count of level changes (level L from 10 L² XP),
    // whatever made them, for the service's cached lists that show levels. It can run again
    // on its own objects: the bests are filled afresh.
    R"(
DROP INDEX IF EXISTS games_by_result;
DROP INDEX IF EXISTS games_by_player;
CREATE INDEX IF NOT EXISTS games_by_result ON games (game_type, result DESC, played);
CREATE INDEX IF NOT EXISTS games_by_player ON games (player_id, game_type, result DESC, played);
CREATE INDEX IF NOT EXISTS games_by_month ON games (game_type, substr(played, 1, 7), result DESC, played);
CREATE TABLE IF NOT EXISTS month_bests (
    game_type INTEGER NOT NULL,
    player_id INTEGER NOT NULL REFERENCES players(id),
    month INTEGER NOT NULL,
    result INTEGER NOT NULL,
    PRIMARY KEY (game_type, player_id, month)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS month_bests_by_result ON month_bests (game_type, month, result DESC, player_id);
CREATE TABLE IF NOT EXISTS month_results (
    game_type INTEGER NOT NULL,
    month INTEGER NOT NULL,
    result INTEGER NOT NULL,
    players INTEGER NOT NULL,
    PRIMARY KEY (game_type, month, result DESC)
) WITHOUT ROWID;
DELETE FROM month_bests;
DELETE FROM month_results;
INSERT INTO month_bests (game_type, player_id, month, result)
    SELECT game_type, player_id,
           CAST(substr(played, 1, 4) AS INTEGER) * 12 + CAST(substr(played, 6, 2) AS INTEGER) - 1,
           MAX(result)
    FROM games GROUP BY game_type, player_id, substr(played, 1, 7);
INSERT INTO month_results (game_type, month, result, players)
    SELECT game_type, month, result, COUNT(*) FROM month_bests GROUP BY game_type, month, result;
CREATE TABLE IF NOT EXISTS level_changes (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    count INTEGER NOT NULL
);
INSERT OR IGNORE INTO level_changes (id, count) VALUES (1, 0);
CREATE TRIGGER IF NOT EXISTS players_level_change AFTER UPDATE OF xp ON players
WHEN CAST(sqrt(max(old.xp, 0) / 10.0) AS INTEGER) <> CAST(sqrt(max(new.xp, 0) / 10.0) AS INTEGER)
BEGIN
    UPDATE level_changes SET count = count + 1 WHERE id = 1;
END;
)",
    // players.name_key (added by addNameKeyColumn, as SQLite cannot add a column only when
    // it is missing): the name as names::key folds it, so that look-alike names are one
    // name; filled by fillNameKeys. Like the one before, it can run again on its own objects.
    R"(
CREATE UNIQUE INDEX IF NOT EXISTS players_by_name_key ON players (name_key);
CREATE TABLE IF NOT EXISTS proof_failures (
    subject TEXT PRIMARY KEY,
    failures INTEGER NOT NULL,
    last_at INTEGER NOT NULL,
    blocked_until INTEGER NOT NULL
) WITHOUT ROWID;
)",
    // The day's three best game XP of each player and type (columns added by
    // addDailyBestColumns), kept beside their sum, so that an upload reads one row instead of
    // the day's games; the index of games by day goes, and with it a page that every upload
    // wrote. Like the two before, it can run again on its own objects.
    R"(
UPDATE daily_xp SET
    first_xp = COALESCE((SELECT g.xp FROM games g WHERE g.player_id = daily_xp.player_id
        AND g.xp_day = daily_xp.xp_day AND g.game_type = daily_xp.game_type
        ORDER BY g.xp DESC LIMIT 1), 0),
    second_xp = COALESCE((SELECT g.xp FROM games g WHERE g.player_id = daily_xp.player_id
        AND g.xp_day = daily_xp.xp_day AND g.game_type = daily_xp.game_type
        ORDER BY g.xp DESC LIMIT 1 OFFSET 1), 0),
    third_xp = COALESCE((SELECT g.xp FROM games g WHERE g.player_id = daily_xp.player_id
        AND g.xp_day = daily_xp.xp_day AND g.game_type = daily_xp.game_type
        ORDER BY g.xp DESC LIMIT 1 OFFSET 2), 0);
DROP INDEX IF EXISTS games_by_day;
)",
};
// Then the steps both databases share (sql::sharedMigrations).
static_assert(std::size(kMigrations) + sql::kSharedMigrations == SqliteStore::kSchemaVersion);

}  // namespace

int SqliteStore::walCommitted(void* self, sqlite3*, const char*, int pages) {
    auto& store = *static_cast<SqliteStore*>(self);
    store.commits_.fetch_add(1, std::memory_order_release);  // before the writer answers
    {
        std::lock_guard lock(store.checkpointMutex_);
        if (pages < store.tried_) store.tried_ = 0;  // the log began again
        store.walPages_ = pages;
        if (pages - store.tried_ < store.checkpoints_.pages) return SQLITE_OK;
    }
    store.checkpointWake_.notify_one();
    return SQLITE_OK;
}

void SqliteStore::checkpoint() {
    sqlite3* db = checkpointer_->handle();
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWake_.wait(lock, [this] {
            return stopping_ || catchUpWanted_ || walPages_ - tried_ >= checkpoints_.pages;
        });
        if (stopping_) return;
        // Whatever it copies (a reader of an older snapshot holds back the pages it reads),
        // the next one waits until the log has grown again.
        tried_ = walPages_;
        lock.unlock();
        int log = 0;
        int copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
        // The log begins again only after a checkpoint that copied all of it, and only when
        // no reader still reads it: writers that never pause keep a passive checkpoint
        // behind, and readers that never pause keep it from beginning again. Past the limit
        // the writers wait for a catch-up that copies what is left (little, just after the
        // passive one) and waits for the readers, so that the next commit starts it afresh.
        // A reader that stays longer (a backup) makes it give up: the log grows meanwhile.
        lock.lock();
        const bool catchUp = catchUpWanted_ || (rc == SQLITE_OK && log >= checkpoints_.limit);
        lock.unlock();
        bool failed = false;
        if (catchUp) {
            // First passes beside the writers, each copying what came during the one before,
            // so that the writers wait only for the fsyncs of the last few pages.
            for (int pass = 0; pass < kApproachPasses && rc == SQLITE_OK; ++pass) {
                lock.lock();
                const int left = walPages_ - copied;
                lock.unlock();
                if (left <= kFewPages) break;
                rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log,
                                               &copied);
            }
            // What the log took since the last pass goes to disk before the writers wait, so
            // that the catch-up's own sync of the log has little left to write.
            sqlite3_file* log = nullptr;
            if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK &&
                log && log->pMethods)
                log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
            std::lock_guard writer(writeMutex_);
            failed = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr,
                                               nullptr) != SQLITE_OK;
        }
        lock.lock();
        if (catchUp) {
            ++catchUps_;
            catchUpWanted_ = false;
            catchUpFailed_ = failed;
            if (!failed) walPages_ = tried_ = 0;  // the next commit begins the log again
            caughtUp_.notify_all();
        }
    }
}

// A passive checkpoint slowed down by its fsyncs leaves the log to grow meanwhile: at twice
// the limit the uploads wait for the catch-up after it, unless the last one could not
// begin the log again (a reader holds it; waiting would not help).
void SqliteStore::waitForCatchUp() {
    std::unique_lock lock(checkpointMutex_);
    if (walPages_ < 2 * checkpoints_.limit || catchUpFailed_) return;
    const std::uint64_t before = catchUps_;
    catchUpWanted_ = true;
    checkpointWake_.notify_one();
    caughtUp_.wait(lock, [&] { return stopping_ || catchUps_ != before; });
}

SqliteStore::SqliteStore(const std::string& path, std::size_t connections,
                         const std::string& pragmas, WalCheckpoints checkpoints)
    : checkpoints_(checkpoints) {
    if (connections == 0) connections = 1;
    auto open = [&](const char* vfs = nullptr) {
        auto connection = std::make_unique<sqlite::Connection>(path, vfs);
        if (!pragmas.empty()) connection->execute(pragmas);
        return connection;
    };
    while (idle_.size() < connections) {
        idle_.push_back(open());
        if (idle_.size() == 1) migrate(*idle_.back());
    }
    writer_ = open(frameVfs_.name());
    sqlite3_wal_hook(writer_->handle(), &SqliteStore::walCommitted, this);
    checkpointer_ = open();
    atOnce_ = open();
    sqlite3_busy_timeout(atOnce_->handle(), 0);
    sqlite3_busy_timeout(checkpointer_->handle(), kCatchUpWaitMs);
    checkpointThread_ = std::thread([this] { checkpoint(); });
    uploadsThread_ = std::thread([this] { writeUploads(); });
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(queueMutex_);
        uploadsStop_ = true;
    }
    uploadsWake_.notify_one();
    uploadsThread_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_one();
    caughtUp_.notify_all();
    checkpointThread_.join();
}

void SqliteStore::migrate(sqlite::Connection& connection) {
    sqlite::Transaction transaction(connection);
    int current = 0;
    {
        auto version = connection.prepare("PRAGMA user_version");
        if (version.step()) current = static_cast<int>(version.integer(0));
    }
    if (current > kSchemaVersion)
        throw StoreError("database schema " + std::to_string(current) +
                         " is newer than this server knows");
    const auto shared = sql::sharedMigrations(sql::Dialect::Sqlite);
    constexpr int own = static_cast<int>(std::size(kMigrations));
    for (int v = current; v < kSchemaVersion; ++v) {
        if (v == 4) addNameKeyColumn(connection);
        if (v == 5) addDailyBestColumns(connection);
        connection.execute(v < own ? kMigrations[v] : shared[v - own]);
    }
    if (current < 5) fillNameKeys(connection);
    // PRAGMA takes no parameters; the value is our own constant.
    connection.execute("PRAGMA user_version=" + std::to_string(kSchemaVersion));
    transaction.commit();
}

void SqliteStore::addNameKeyColumn(sqlite::Connection& connection) {
    auto column =
        connection.prepare("SELECT 1 FROM pragma_table_info('players') WHERE name = 'name_key'");
    if (!column.step()) connection.execute("ALTER TABLE players ADD COLUMN name_key TEXT");
}

void SqliteStore::addDailyBestColumns(sqlite::Connection& connection) {
    for (const char* column : {"first_xp", "second_xp", "third_xp"}) {
        auto have =
            connection.prepare("SELECT 1 FROM pragma_table_info('daily_xp') WHERE name = ?1");
        have.bind(1, column);
        if (have.step()) continue;
        // The names are our own constants.
        connection.execute(std::string("ALTER TABLE daily_xp ADD COLUMN ") + column +
                           " INTEGER NOT NULL DEFAULT 0");
    }
}

void SqliteStore::fillNameKeys(sqlite::Connection& connection) {
    // Of two older players whose names fold to one key, the first keeps it; the later one
    // keeps no key and logs in by its exact name as before.
    auto select = connection.prepare("SELECT id, name FROM players ORDER BY id");
    std::vector<std::pair<std::int64_t, std::string>> players;
    while (select.step()) players.emplace_back(select.integer(0), select.text(1));
    for (const auto& [id, name] : players) {
        connection.prepare("UPDATE OR IGNORE players SET name_key = ?2 WHERE id = ?1")
            .bind(1, id)
            .bind(2, names::key(name))
            .run();
    }
}

void SqliteStore::applyGame(sqlite::Connection& db, PendingGame& pending) {
    const NewGame& g = *pending.game;
    const GameRecord& game = g.game;
    GameInsertOutcome& outcome = pending.outcome;
    std::string played = formatDateTime(game.played);
    {
        const UploadProof* proof = pending.proof.get();
        // With a proof, in the same read: the wrong proofs counted against it. The token's
        // and the device's counts are two lookups, not "IN (?4, ?5)": SQLite would build and
        // drop a temporary index for that list on every upload, and freeing its page cache
        // hands memory back to the system each time (an madvise, felt by every thread).
        auto player = db.prepare(
            proof ? "SELECT p.xp, p.password_hash, f.failures, f.blocked_until, a.failures, "
                    "a.blocked_until, coalesce(t.failures, 0) + coalesce(d.failures, 0), "
                    "max(coalesce(t.blocked_until, 0), coalesce(d.blocked_until, 0)) "
                    "FROM players p "
                    "LEFT JOIN proof_failures f ON f.subject = ?2 "
                    "LEFT JOIN proof_failures a ON a.subject = ?3 "
                    "LEFT JOIN proof_failures t ON t.subject = ?4 "
                    "LEFT JOIN proof_failures d ON d.subject = ?5 AND ?5 <> ?4 "
                    "WHERE p.id = ?1"
                  : "SELECT xp FROM players WHERE id = ?1");
        player.bind(1, game.playerId);
        if (proof)
            player.bind(2, proof->playerSubject)
                .bind(3, proof->addressSubject)
                .bind(4, proof->tokenSubject)
                .bind(5, proof->deviceAddressSubject);
        if (!player.step()) throw StoreError("game of an unknown player");
        outcome.playerXp = player.integer(0);
        // Before a repeat is answered too: its id is the player's alone.
        if (proof && !proof->admits(player.text(1), {player.integer(2), player.integer(3)},
                                    {player.integer(4), player.integer(5)},
                                    {player.integer(6), player.integer(7)})) {
            outcome.unproven = true;
            return;
        }
    }
    {
        // A new game is the common case: the insert itself finds a repeat.
        auto insert = db.prepare(
            "INSERT INTO games (player_id, local_id, played, game_type, sent, result, cells, xp, "
            "xp_day, received_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
            "ON CONFLICT (player_id, local_id, played) DO NOTHING");
        insert.bind(1, game.playerId)
            .bind(2, game.localId)
            .bind(3, played)
            .bind(4, game.gameType)
            .bind(5, formatDateTime(game.sent))
            .bind(6, game.result)
            .bind(7, formatCells(game.cells))
            .bind(8, g.xp)
            .bind(9, g.day)
            .bind(10, g.receivedAt);
        insert.run();
        if (sqlite3_changes(db.handle()) == 1) {
            outcome.gameId = sqlite3_last_insert_rowid(db.handle());
            outcome.created = true;
        }
    }
    if (!outcome.created) {
        auto existing = db.prepare(
            "SELECT id FROM games WHERE player_id = ?1 AND local_id = ?2 AND played = ?3");
        existing.bind(1, game.playerId).bind(2, game.localId).bind(3, played);
        if (!existing.step()) throw StoreError("a game neither stored nor found");
        outcome.gameId = existing.integer(0);
        return;
    }

    // Of the day's games of this type the three best count.
    std::int64_t before = 0;
    DayBests best;
    {
        auto day = db.prepare(
            "SELECT xp, first_xp, second_xp, third_xp FROM daily_xp WHERE player_id = ?1 AND "
            "xp_day = ?2 AND game_type = ?3");
        day.bind(1, game.playerId).bind(2, g.day).bind(3, game.gameType);
        if (day.step()) {
            before = day.integer(0);
            for (int i = 0; i < 3; ++i) best.xp[i] = day.integer(i + 1);
        }
    }
    if (best.take(g.xp)) {
        const std::int64_t dayXp = best.sum();
        db.prepare(
              "INSERT INTO daily_xp (player_id, xp_day, game_type, xp, first_xp, second_xp, "
              "third_xp) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (player_id, xp_day, "
              "game_type) DO UPDATE SET xp = excluded.xp, first_xp = excluded.first_xp, "
              "second_xp = excluded.second_xp, third_xp = excluded.third_xp")
            .bind(1, game.playerId)
            .bind(2, g.day)
            .bind(3, game.gameType)
            .bind(4, dayXp)
            .bind(5, best.xp[0])
            .bind(6, best.xp[1])
            .bind(7, best.xp[2])
            .run();
        if (dayXp != before) {
            db.prepare("UPDATE players SET xp = xp + ?2 WHERE id = ?1")
                .bind(1, game.playerId)
                .bind(2, dayXp - before)
                .run();
            outcome.playerXp += dayXp - before;
        }
    }

    // The player's best of the month, and the count of players holding each best.
    const int month = rank::monthIndex(game.played);
    std::optional<int> monthBest;
    {
        auto select = db.prepare(
            "SELECT result FROM month_bests WHERE game_type = ?1 AND player_id = ?2 AND "
            "month = ?3");
        select.bind(1, game.gameType).bind(2, game.playerId).bind(3, month);
        if (select.step()) monthBest = static_cast<int>(select.integer(0));
    }
    if (rank::isNewBest(monthBest, game.result)) {
        pending.newMonthBest = true;
        db.prepare(
              "INSERT INTO month_bests (game_type, player_id, month, result) VALUES (?1, ?2, ?3, "
              "?4) ON CONFLICT (game_type, player_id, month) DO UPDATE SET result = "
              "excluded.result")
            .bind(1, game.gameType)
            .bind(2, game.playerId)
            .bind(3, month)
            .bind(4, game.result)
            .run();
        if (monthBest) {
            db.prepare(
                  "UPDATE month_results SET players = players - 1 WHERE game_type = ?1 AND "
                  "month = ?2 AND result = ?3")
                .bind(1, game.gameType)
                .bind(2, month)
                .bind(3, *monthBest)
                .run();
            db.prepare(
                  "DELETE FROM month_results WHERE game_type = ?1 AND month = ?2 AND result = ?3 "
                  "AND players = 0")
                .bind(1, game.gameType)
                .bind(2, month)
                .bind(3, *monthBest)
                .run();
        }
        db.prepare(
              "INSERT INTO month_results (game_type, month, result, players) VALUES (?1, ?2, ?3, "
              "1) ON CONFLICT (game_type, month, result) DO UPDATE SET players = players + 1")
            .bind(1, game.gameType)
            .bind(2, month)
            .bind(3, game.result)
            .run();
    }
}

// Most batches hold no game the store refuses: they are written without a savepoint per
// game. One that does is written again with them, so that it takes back only its own changes.
void SqliteStore::writeGames(const std::vector<PendingGame*>& batch) {
    if (!writeBatch(batch, false)) writeBatch(batch, true);
    std::lock_guard lock(resultsMutex_);
    ++resultsGeneration_;
    for (PendingGame* p : batch)
        if (p->newMonthBest && !p->error) {
            const DateTime& played = p->game->game.played;
            results_.erase({p->game->game.gameType, rank::monthIndex(played)});
        }
}

bool SqliteStore::writeBatch(const std::vector<PendingGame*>& batch, bool savepoints) {
    for (PendingGame* p : batch) {
        p->outcome = {};
        p->error = nullptr;
        p->newMonthBest = false;
    }
    try {
        Writer db(*this);
        sqlite::Transaction transaction(*db);
        for (PendingGame* p : batch) {
            if (!savepoints) {
                try {
                    applyGame(*db, *p);
                } catch (const StoreError&) {
                    return false;  // taken back whole
                }
                continue;
            }
            db->prepare("SAVEPOINT game").run();
            try {
                applyGame(*db, *p);
                db->prepare("RELEASE game").run();
            } catch (const StoreError&) {
                p->error = std::current_exception();
                p->outcome = {};
                p->newMonthBest = false;
                db->finishStatements();
                db->prepare("ROLLBACK TO game").run();
                db->prepare("RELEASE game").run();
            }
        }
        transaction.commit();
    } catch (const std::exception&) {
        for (PendingGame* p : batch) {
            if (!p->error) p->error = std::current_exception();
            p->newMonthBest = false;
        }
    }
    return true;
}

std::shared_ptr<const SqliteStore::MonthResults> SqliteStore::monthResults(
    sql::Database& db, int gameType, int month, std::uint64_t generation) {
    {
        std::lock_guard lock(resultsMutex_);
        auto it = results_.find({gameType, month});
        if (it != results_.end()) return it->second;
    }
    auto results = std::make_shared<MonthResults>();
    auto select = db.prepare(
        "SELECT result, players FROM month_results WHERE game_type = ?1 AND month = ?2 "
        "ORDER BY result DESC");
    select->bind(1, gameType).bind(2, month);
    while (select->step())
        results->emplace_back(static_cast<int>(select->integer(0)), select->integer(1));
    std::lock_guard lock(resultsMutex_);
    if (generation == resultsGeneration_) results_[{gameType, month}] = results;
    return results;
}

GameInsertOutcome SqliteStore::insertGame(const GameRecord& game, int gameXp,
                                          std::int64_t dayNumber, std::int64_t receivedAt) {
    NewGame g{game, gameXp, dayNumber, receivedAt};
    PendingGame mine;
    mine.game = &g;
    {
        std::unique_lock lock(queueMutex_);
        queue_.push_back(&mine);
        uploadsWake_.notify_one();
        mine.wake.wait(lock, [&] { return mine.done; });
    }
    if (mine.error) std::rethrow_exception(mine.error);
    return mine.outcome;
}

// Uploads that arrive while a batch is written wait for the next one: one transaction (and
// one WAL write) for all of them instead of one each. Under load the thread goes from batch
// to batch without waiting for a wake-up, and each upload's own thread is woken alone.
void SqliteStore::writeUploads() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        uploadsWake_.wait(lock, [this] { return uploadsStop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        std::vector<PendingGame*> batch;
        batch.swap(queue_);
        lock.unlock();
        waitForCatchUp();
        writeGames(batch);
        // Those nobody waits for are answered from here, with no hop to another thread.
        std::vector<std::unique_ptr<PendingGame>> answered;
        lock.lock();
        for (PendingGame* p : batch) {
            if (p->then) {
                answered.emplace_back(p);
                continue;
            }
            p->done = true;
            p->wake.notify_one();
        }
        lock.unlock();
        for (auto& p : answered) {
            try {
                p->then(p->error ? GameInsertOutcome{} : p->outcome, p->error);
            } catch (...) {
                // The answer is the caller's: nothing of it may stop the writer.
            }
        }
        answered.clear();
        lock.lock();
    }
}

bool SqliteStore::insertGameLater(const NewGame& game, std::shared_ptr<const UploadProof> proof,
                                  InsertDone then) {
    auto pending = std::make_unique<PendingGame>();
    pending->owned = game;
    pending->game = &pending->owned;
    pending->proof = std::move(proof);
    pending->then = std::move(then);
    {
        std::lock_guard lock(queueMutex_);
        if (uploadsStop_) return false;
        queue_.push_back(pending.release());
    }
    uploadsWake_.notify_one();
    return true;
}

std::vector<std::optional<GameInsertOutcome>> SqliteStore::insertGames(
    const std::vector<NewGame>& games) {
    std::deque<PendingGame> pending;
    for (const NewGame& g : games) pending.emplace_back().game = &g;
    std::vector<PendingGame*> batch;
    for (PendingGame& p : pending) batch.push_back(&p);
    writeGames(batch);
    std::vector<std::optional<GameInsertOutcome>> outcomes;
    for (PendingGame& p : pending)
        outcomes.push_back(p.error ? std::nullopt : std::optional(p.outcome));
    return outcomes;
}

std::int64_t SqliteStore::levelChanges() {
    Lease db(*this);
    auto select = db->prepare("SELECT count FROM level_changes WHERE id = 1");
    return select.step() ? select.integer(0) : 0;
}

// One row read on a connection of its own: a few microseconds, and a read in WAL mode waits
// for no writer. While this process commits nothing it is read again only after
// kOutsideChanges; a commit of this process's writer makes the next call read it.
std::optional<std::int64_t> SqliteStore::levelChangesAtOnce() noexcept {
    std::unique_lock lock(atOnceMutex_, std::try_to_lock);
    if (!lock) return std::nullopt;
    const std::uint64_t commits = commits_.load(std::memory_order_acquire);
    const auto now = std::chrono::steady_clock::now();
    if (atOnceCount_ && commits == atOnceCommits_ && now - atOnceAt_ < kOutsideChanges)
        return atOnceCount_;
    try {
        auto select = atOnce_->prepare("SELECT count FROM level_changes WHERE id = 1");
        if (!select.step()) return std::nullopt;
        // Taken before the read: the count holds every change committed before then.
        atOnceCount_ = select.integer(0);
        atOnceCommits_ = commits;
        atOnceAt_ = now;
        return atOnceCount_;
    } catch (...) {  // busy, or out of memory: the worker's path asks again
        atOnceCount_.reset();
    }
    return std::nullopt;
}

SqlStore::Session SqliteStore::session(Use use) {
    struct Reading final : Request {
        explicit Reading(SqliteStore& store) : lease(store), face(*lease) {}
        sql::Database& db() override { return face; }
        Lease lease;
        sqlite::Face face;
    };
    struct Writing final : Request {
        explicit Writing(SqliteStore& store) : writer(store), face(*writer) {}
        sql::Database& db() override { return face; }
        Writer writer;
        sqlite::Face face;
    };
    if (use == Use::Write) return Session(std::in_place_type<Writing>, *this);
    return Session(std::in_place_type<Reading>, *this);
}

void SqliteStore::readMonthResults(sql::Database& db, int gameType, int firstMonth,
                                   RankStanding& standing) {
    std::uint64_t generation;
    {
        std::lock_guard lock(resultsMutex_);
        generation = resultsGeneration_;
    }
    for (int c = 0; c < RankStanding::kMonths; ++c)
        standing.results[c] = *monthResults(db, gameType, firstMonth + c, generation);
}

void SqliteStore::readRankPlayers(sql::Database& face, int gameType, int firstMonth,
                                  const std::vector<std::int64_t>& chosen, RankStanding& standing) {
    // Two reads of a few microseconds a player, on the connection itself: no round trips to
    // spare on SQLite.
    sqlite::Connection& db = static_cast<sqlite::Face&>(face).connection();
    const int lastMonth = firstMonth + RankStanding::kMonths - 1;
    for (std::int64_t id : chosen) {
        RankStanding::Player player;
        player.id = id;
        {
            auto select = db.prepare("SELECT name, xp FROM players WHERE id = ?1");
            select.bind(1, id);
            if (!select.step()) continue;
            player.name = select.text(0);
            player.xp = select.integer(1);
        }
        auto select = db.prepare(
            "SELECT month, result FROM month_bests WHERE game_type = ?1 AND player_id = ?2 AND "
            "month BETWEEN ?3 AND ?4");
        select.bind(1, gameType).bind(2, id).bind(3, firstMonth).bind(4, lastMonth);
        while (select.step())
            player.bests[select.integer(0) - firstMonth] = static_cast<int>(select.integer(1));
        standing.players.push_back(std::move(player));
    }
}

}  // namespace zubrel::server

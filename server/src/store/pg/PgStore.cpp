#include "store/pg/PgStore.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <sodium.h>

#include "rules/Names.h"
#include "store/SqlMigrations.h"
#include "store/SqliteRows.h"

namespace zubrel::server {
namespace {

using namespace sqlite_rows;  // the stored forms of dates and tables are the same

// Migrations in order; entry i brings the schema from version i to i + 1. Version 1 is the
// whole schema of the SQLite store as it stands, in PostgreSQL's words. Times of play are
// kept as "YYYY-MM-DD HH:MM:SS" in the C collation, so they sort and compare as text.
// The database function that stores a batch of uploads. Migrations 2 and 3 write it; they
// differ only in how writers take their turns and count the changes of the lists. Guarded,
// each game has its own block, so a game that fails takes back only its own changes and is
// answered with the reason; each such block is a subtransaction, which costs more than the
// game's own statements, so batches go first to the function without them
// (store_games_together), and only a batch in which it fails is stored again with them.
std::string storeGames(const char* create, const char* lock, const char* count, const char* day,
                       bool guarded = true) {
    return std::string(create) + (guarded ? " store_games(" : " store_games_together(") + R"(
    p_player BIGINT[], p_local BIGINT[], p_played TEXT[], p_type INTEGER[], p_sent TEXT[],
    p_result INTEGER[], p_cells TEXT[], p_xp INTEGER[], p_day BIGINT[], p_received BIGINT[],
    OUT o_game BIGINT, OUT o_created BOOLEAN, OUT o_player_xp BIGINT, OUT o_refused TEXT)
RETURNS SETOF record LANGUAGE plpgsql AS $$
DECLARE
    v_xp BIGINT;
    v_day BIGINT;
    v_before BIGINT;
    v_first BIGINT;
    v_second BIGINT;
    v_third BIGINT;
    v_month INTEGER;
    v_best INTEGER;
    v_stored BOOLEAN := false;
BEGIN
)" + lock + R"(    FOR i IN 1 .. coalesce(array_length(p_player, 1), 0) LOOP
        o_game := 0;
        o_created := false;
        o_player_xp := 0;
        o_refused := NULL;
        BEGIN
            SELECT xp INTO v_xp FROM players WHERE id = p_player[i];
            IF NOT FOUND THEN
                o_refused := 'game of an unknown player';
            ELSE
                o_player_xp := v_xp;
                -- The unique key stores a game once however many processes receive it at
                -- once; the check before it keeps a repeat from spending a number.
                o_game := NULL;
                INSERT INTO games (player_id, local_id, played, game_type, sent, result, cells,
                                   xp, xp_day, received_at)
                    SELECT p_player[i], p_local[i], p_played[i], p_type[i], p_sent[i],
                           p_result[i], p_cells[i], p_xp[i], p_day[i], p_received[i]
                    WHERE NOT EXISTS (SELECT 1 FROM games WHERE player_id = p_player[i]
                                      AND local_id = p_local[i] AND played = p_played[i])
                    ON CONFLICT (player_id, local_id, played) DO NOTHING
                    RETURNING id INTO o_game;
                IF o_game IS NULL THEN
                    SELECT id INTO o_game FROM games WHERE player_id = p_player[i]
                        AND local_id = p_local[i] AND played = p_played[i];
                    IF NOT FOUND THEN
                        o_game := 0;
                        o_refused := 'a repeated game is not stored';
                    END IF;
                ELSE
                    o_created := true;
                    v_stored := true;
)" + day + R"(                    -- The player's best of the month, and how many players hold each best.
                    v_month := substr(p_played[i], 1, 4)::INTEGER * 12
                               + substr(p_played[i], 6, 2)::INTEGER - 1;
                    SELECT b.result INTO v_best FROM month_bests b WHERE b.game_type = p_type[i]
                        AND b.player_id = p_player[i] AND b.month = v_month;
                    IF NOT FOUND THEN
                        v_best := NULL;
                    END IF;
                    IF v_best IS NULL OR p_result[i] > v_best THEN
                        INSERT INTO month_bests (game_type, player_id, month, result)
                            VALUES (p_type[i], p_player[i], v_month, p_result[i])
                            ON CONFLICT (game_type, player_id, month)
                            DO UPDATE SET result = excluded.result;
                        IF v_best IS NOT NULL THEN
                            UPDATE month_results SET players = players - 1
                                WHERE game_type = p_type[i] AND month = v_month
                                AND result = v_best;
                            DELETE FROM month_results WHERE game_type = p_type[i]
                                AND month = v_month AND result = v_best AND players = 0;
                        END IF;
                        INSERT INTO month_results (game_type, month, result, players)
                            VALUES (p_type[i], v_month, p_result[i], 1)
                            ON CONFLICT (game_type, month, result)
                            DO UPDATE SET players = month_results.players + 1;
                    END IF;
                END IF;
            END IF;
)" +
           (guarded ? R"(        EXCEPTION WHEN others THEN
            o_game := 0;
            o_created := false;
            o_refused := SQLERRM;
)"
                    : "") +
           R"(        END;
        RETURN NEXT;
    END LOOP;
    -- Other processes learn from the count that their cached lists may be out of date.
    IF v_stored THEN
)" + count +
           R"(    END IF;
END $$;
)";
}

// A stored game's XP, up to schema version 3: the day's three best read from its games.
const char* const kDayFromGames =
    R"(                    -- Of a day and type only the three best games count.
                    SELECT COALESCE(SUM(best.xp), 0) INTO v_day FROM (SELECT g.xp FROM games g
                        WHERE g.player_id = p_player[i] AND g.xp_day = p_day[i]
                        AND g.game_type = p_type[i] ORDER BY g.xp DESC LIMIT 3) best;
                    SELECT d.xp INTO v_before FROM daily_xp d WHERE d.player_id = p_player[i]
                        AND d.xp_day = p_day[i] AND d.game_type = p_type[i];
                    IF NOT FOUND THEN
                        v_before := 0;
                    END IF;
                    IF v_day <> v_before THEN
                        INSERT INTO daily_xp (player_id, xp_day, game_type, xp)
                            VALUES (p_player[i], p_day[i], p_type[i], v_day)
                            ON CONFLICT (player_id, xp_day, game_type)
                            DO UPDATE SET xp = excluded.xp;
                        UPDATE players SET xp = xp + (v_day - v_before) WHERE id = p_player[i];
                        o_player_xp := o_player_xp + v_day - v_before;
                    END IF;
)";

// From version 4: the day's three best kept in daily_xp (the player's row is locked, so the
// row is read and written by one batch at a time).
const char* const kDayFromBests =
    R"(                    -- Of a day and type the three best games count: a better one takes its
                    -- place among them and the weakest drops out.
                    SELECT d.xp, d.first_xp, d.second_xp, d.third_xp
                        INTO v_before, v_first, v_second, v_third FROM daily_xp d
                        WHERE d.player_id = p_player[i] AND d.xp_day = p_day[i]
                        AND d.game_type = p_type[i];
                    IF NOT FOUND THEN
                        v_before := 0;
                        v_first := 0;
                        v_second := 0;
                        v_third := 0;
                    END IF;
                    IF p_xp[i] > v_third THEN
                        IF p_xp[i] > v_first THEN
                            v_third := v_second;
                            v_second := v_first;
                            v_first := p_xp[i];
                        ELSIF p_xp[i] > v_second THEN
                            v_third := v_second;
                            v_second := p_xp[i];
                        ELSE
                            v_third := p_xp[i];
                        END IF;
                        v_day := v_first + v_second + v_third;
                        INSERT INTO daily_xp (player_id, xp_day, game_type, xp, first_xp,
                                              second_xp, third_xp)
                            VALUES (p_player[i], p_day[i], p_type[i], v_day, v_first, v_second,
                                    v_third)
                            ON CONFLICT (player_id, xp_day, game_type)
                            DO UPDATE SET xp = excluded.xp, first_xp = excluded.first_xp,
                                second_xp = excluded.second_xp, third_xp = excluded.third_xp;
                        IF v_day <> v_before THEN
                            UPDATE players SET xp = xp + (v_day - v_before) WHERE id = p_player[i];
                            o_player_xp := o_player_xp + v_day - v_before;
                        END IF;
                    END IF;
)";

// The players' lock of version 3 onwards (see there).
const char* const kLockPlayers =
    R"(    -- The batch's players, in the order every writer of XP locks them: batches of several
    -- processes then run side by side and never wait for each other in a circle.
    PERFORM 1 FROM players WHERE id = ANY (p_player) ORDER BY id FOR NO KEY UPDATE;
)";

const std::string kMigrations[] = {
    R"(
CREATE TABLE players (
    id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    name_key TEXT UNIQUE,
    password_hash TEXT NOT NULL,
    email TEXT NOT NULL DEFAULT '',
    created TEXT NOT NULL,
    registered_at BIGINT NOT NULL,
    one_time_hash TEXT NOT NULL DEFAULT '',
    one_time_expires BIGINT NOT NULL DEFAULT 0,
    last_mail_at BIGINT NOT NULL DEFAULT 0,
    xp BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE games (
    id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    player_id BIGINT NOT NULL REFERENCES players(id),
    local_id BIGINT NOT NULL,
    played TEXT COLLATE "C" NOT NULL,
    game_type INTEGER NOT NULL,
    sent TEXT COLLATE "C" NOT NULL,
    result INTEGER NOT NULL,
    cells TEXT NOT NULL,
    xp INTEGER NOT NULL,
    xp_day BIGINT NOT NULL,
    received_at BIGINT NOT NULL DEFAULT 0,
    UNIQUE (player_id, local_id, played)
);
CREATE INDEX games_by_result ON games (game_type, result DESC, played, id);
CREATE INDEX games_by_player ON games (player_id, game_type, result DESC, played, id);
CREATE INDEX games_by_month ON games (game_type, substr(played, 1, 7), result DESC, played, id);
CREATE INDEX games_by_day ON games (player_id, xp_day, game_type, xp DESC);
CREATE TABLE daily_xp (
    player_id BIGINT NOT NULL REFERENCES players(id),
    xp_day BIGINT NOT NULL,
    game_type INTEGER NOT NULL,
    xp BIGINT NOT NULL,
    PRIMARY KEY (player_id, xp_day, game_type)
);
CREATE TABLE news (
    id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    status INTEGER NOT NULL,
    year INTEGER NOT NULL,
    month INTEGER NOT NULL,
    day INTEGER NOT NULL,
    title_en TEXT NOT NULL,
    title_sl TEXT NOT NULL
);
CREATE TABLE news_lines (
    news_id BIGINT NOT NULL REFERENCES news(id),
    line INTEGER NOT NULL,
    pos_y INTEGER NOT NULL,
    text_en TEXT NOT NULL,
    text_sl TEXT NOT NULL,
    PRIMARY KEY (news_id, line)
);
CREATE TABLE news_version (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    version BIGINT NOT NULL
);
INSERT INTO news_version (id, version) VALUES (1, 0);
CREATE TABLE tournaments (
    id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    name TEXT NOT NULL,
    game_type INTEGER NOT NULL,
    active_from BIGINT NOT NULL,
    active_to BIGINT NOT NULL,
    begin_at BIGINT NOT NULL,
    end_at BIGINT NOT NULL,
    max_games INTEGER NOT NULL,
    value INTEGER NOT NULL,
    cancelled INTEGER NOT NULL DEFAULT 0,
    settled INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX tournaments_by_end ON tournaments (end_at);
CREATE TABLE tournament_players (
    id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    tournament_id BIGINT NOT NULL REFERENCES tournaments(id),
    player_id BIGINT NOT NULL REFERENCES players(id),
    status INTEGER NOT NULL,
    games_left INTEGER NOT NULL,
    UNIQUE (tournament_id, player_id)
);
CREATE INDEX tournament_players_by_player ON tournament_players (player_id);
CREATE TABLE tournament_games (
    id BIGINT PRIMARY KEY,
    tournament_id BIGINT NOT NULL REFERENCES tournaments(id),
    player_id BIGINT NOT NULL REFERENCES players(id),
    started_at BIGINT NOT NULL,
    game_id BIGINT UNIQUE REFERENCES games(id),
    linked_at BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX tournament_games_by_player ON tournament_games (tournament_id, player_id);
CREATE TABLE tournament_results (
    tournament_id BIGINT NOT NULL REFERENCES tournaments(id),
    player_id BIGINT NOT NULL REFERENCES players(id),
    place INTEGER NOT NULL,
    result INTEGER NOT NULL,
    stars_cents BIGINT NOT NULL,
    xp INTEGER NOT NULL,
    PRIMARY KEY (tournament_id, player_id)
);
CREATE INDEX tournament_results_by_player ON tournament_results (player_id);
CREATE TABLE player_stars (
    player_id BIGINT NOT NULL REFERENCES players(id),
    game_type INTEGER NOT NULL,
    stars_cents BIGINT NOT NULL,
    last_place INTEGER NOT NULL,
    last_result INTEGER NOT NULL,
    PRIMARY KEY (player_id, game_type)
);
CREATE INDEX player_stars_ranked ON player_stars (game_type, stars_cents DESC, player_id);
CREATE TABLE monthly_awards (
    game_type INTEGER NOT NULL,
    month BIGINT NOT NULL,
    PRIMARY KEY (game_type, month)
);
CREATE TABLE award_state (
    key TEXT PRIMARY KEY,
    value BIGINT NOT NULL
);
CREATE TABLE month_bests (
    game_type INTEGER NOT NULL,
    player_id BIGINT NOT NULL REFERENCES players(id),
    month INTEGER NOT NULL,
    result INTEGER NOT NULL,
    PRIMARY KEY (game_type, player_id, month)
);
CREATE INDEX month_bests_by_result ON month_bests (game_type, month, result DESC, player_id);
CREATE TABLE month_results (
    game_type INTEGER NOT NULL,
    month INTEGER NOT NULL,
    result INTEGER NOT NULL,
    players BIGINT NOT NULL,
    PRIMARY KEY (game_type, month, result)
);
CREATE TABLE proof_failures (
    subject TEXT PRIMARY KEY,
    failures BIGINT NOT NULL,
    last_at BIGINT NOT NULL,
    blocked_until BIGINT NOT NULL
);
-- What the processes' cached lists can show changed: a level (counted by the trigger) or a
-- stored game. Every transaction that changes XP locks this row first, so they never wait
-- for each other's player rows in a circle.
CREATE TABLE list_changes (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    count BIGINT NOT NULL
);
INSERT INTO list_changes (id, count) VALUES (1, 0);
CREATE FUNCTION players_level_change() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF floor(sqrt(greatest(OLD.xp, 0) / 10.0)) <> floor(sqrt(greatest(NEW.xp, 0) / 10.0)) THEN
        UPDATE list_changes SET count = count + 1 WHERE id = 1;
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER players_level_change AFTER UPDATE OF xp ON players
    FOR EACH ROW EXECUTE FUNCTION players_level_change();
)",
    // Uploads in one round trip per batch: the rules of storing a game, as applyGame had them,
    // run inside the database.
    "\n" + storeGames("CREATE FUNCTION",
                      R"(    -- Whoever changes XP locks this row first (see the schema).
    PERFORM 1 FROM list_changes WHERE id = 1 FOR UPDATE;
)",
                      "        UPDATE list_changes SET count = count + 1 WHERE id = 1;\n",
                      kDayFromGames),
    // No row that every writer shares: each process counts the changes it makes in a row of
    // its own (its connections carry zubrel.writer), the count is their sum, and a level
    // change is counted at commit. Writers of XP lock their players in the order of their
    // numbers instead.
    R"(
CREATE TABLE list_change_counts (
    writer TEXT PRIMARY KEY,
    count BIGINT NOT NULL
);
INSERT INTO list_change_counts (writer, count) SELECT 'before', count FROM list_changes;
DROP TRIGGER players_level_change ON players;
DROP TABLE list_changes;
CREATE FUNCTION count_list_change() RETURNS void LANGUAGE sql AS $$
    INSERT INTO list_change_counts (writer, count)
        VALUES (COALESCE(NULLIF(current_setting('zubrel.writer', true), ''), 'other'), 1)
        ON CONFLICT (writer) DO UPDATE SET count = list_change_counts.count + 1;
$$;
CREATE OR REPLACE FUNCTION players_level_change() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF floor(sqrt(greatest(OLD.xp, 0) / 10.0)) <> floor(sqrt(greatest(NEW.xp, 0) / 10.0)) THEN
        PERFORM count_list_change();
    END IF;
    RETURN NULL;
END $$;
CREATE CONSTRAINT TRIGGER players_level_change AFTER UPDATE OF xp ON players
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION players_level_change();
)" + storeGames("CREATE OR REPLACE FUNCTION", kLockPlayers,
                "        PERFORM count_list_change();\n", kDayFromGames),
    // The day's three best game XP kept beside their sum (as in SQLite's version 6): an upload
    // reads one row instead of the day's games, and the index of games by day goes.
    R"(
ALTER TABLE daily_xp ADD COLUMN IF NOT EXISTS first_xp BIGINT NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS second_xp BIGINT NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS third_xp BIGINT NOT NULL DEFAULT 0;
UPDATE daily_xp d SET (first_xp, second_xp, third_xp) = (
    SELECT COALESCE(b.xp[1], 0), COALESCE(b.xp[2], 0), COALESCE(b.xp[3], 0)
    FROM (SELECT array(SELECT g.xp FROM games g WHERE g.player_id = d.player_id
        AND g.xp_day = d.xp_day AND g.game_type = d.game_type ORDER BY g.xp DESC LIMIT 3) AS xp) b);
DROP INDEX IF EXISTS games_by_day;
)" + storeGames("CREATE OR REPLACE FUNCTION", kLockPlayers,
                "        PERFORM count_list_change();\n", kDayFromBests),
};
// Then the steps both databases share (sql::sharedMigrations), then these.
const std::string kLaterMigrations[] = {
    "\n" + storeGames("CREATE OR REPLACE FUNCTION", kLockPlayers,
                      "        PERFORM count_list_change();\n", kDayFromBests, false),
};
static_assert(std::size(kMigrations) + sql::kSharedMigrations + std::size(kLaterMigrations) ==
              PgStore::kSchemaVersion);

// Any number, so that processes starting at once migrate one after the other.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7310415)";

}  // namespace

pg::Result PgStore::retried(const std::function<pg::Result()>& transaction) {
    for (int attempt = 1;; ++attempt) {
        try {
            return transaction();
        } catch (const pg::Error& e) {
            // 40P01: the database ended this one of two transactions that waited for each
            // other; 40001: a serialization failure. Both took nothing and can run again.
            const bool again = e.sqlState() == "40P01" || e.sqlState() == "40001";
            if (!again || attempt == kAttempts) throw;
        }
    }
}

PgStore::Lease::Lease(PgStore& store) : store_(store) {
    {
        std::unique_lock lock(store_.mutex_);
        const auto wait =
            std::chrono::seconds(store_.limits_.connectSeconds + store_.limits_.statementSeconds);
        if (!store_.available_.wait_for(lock, wait, [&] { return !store_.idle_.empty(); }))
            throw StoreError("every database connection is busy");
        connection_ = std::move(store_.idle_.back());
        store_.idle_.pop_back();
    }
    try {
        if (!connection_ || !connection_->healthy()) {
            connection_.reset();
            connection_ =
                std::make_unique<pg::Connection>(store_.url_, store_.limits_, store_.writer_);
        }
    } catch (...) {
        std::lock_guard lock(store_.mutex_);
        store_.idle_.push_back(nullptr);
        store_.available_.notify_one();
        throw;
    }
}

PgStore::Lease::~Lease() {
    // A connection lost on the way (or left inside a transaction) is opened afresh next time.
    if (connection_ && !connection_->healthy()) connection_.reset();
    {
        std::lock_guard lock(store_.mutex_);
        store_.idle_.push_back(std::move(connection_));
    }
    store_.available_.notify_one();
}

PgStore::PgStore(const std::string& url, std::size_t connections, pg::Limits limits)
    : url_(url), limits_(limits) {
    // This process's row of list changes (see list_change_counts).
    unsigned char random[8];
    randombytes_buf(random, sizeof random);
    static constexpr char kHex[] = "0123456789abcdef";
    for (unsigned char b : random) {
        writer_ += kHex[b >> 4];
        writer_ += kHex[b & 15];
    }
    if (connections == 0) connections = 1;
    idle_.resize(connections);
    maxWriters_ = std::clamp<std::size_t>(connections / 2, 1, kWriters);
    {
        Lease db(*this);
        migrate(*db);
    }
    for (std::size_t i = 0; i < kLanes; ++i)
        lanes_[i].thread = std::thread([this, i] { writeUploads(lanes_[i], i); });
}

PgStore::~PgStore() {
    {
        std::lock_guard lock(laterMutex_);
        laterStop_ = true;
    }
    for (Lane& lane : lanes_) {
        lane.wake.notify_one();
        lane.thread.join();
    }
}

void PgStore::migrate(pg::Connection& db) {
    pg::Transaction transaction(db);
    db.execute(kMigrationLock);
    db.execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto version = db.run("SELECT version FROM schema_version");
    const int current = version.empty() ? 0 : static_cast<int>(version.integer(0, 0));
    if (current > kSchemaVersion)
        throw StoreError("database schema " + std::to_string(current) +
                         " is newer than this server knows");
    const auto shared = sql::sharedMigrations(sql::Dialect::Postgres);
    constexpr int own = static_cast<int>(std::size(kMigrations));
    const int both = own + static_cast<int>(shared.size());
    for (int v = current; v < kSchemaVersion; ++v)
        db.execute(v < own    ? kMigrations[v]
                   : v < both ? shared[v - own]
                              : kLaterMigrations[v - both]);
    if (version.empty())
        db.run("INSERT INTO schema_version (version) VALUES ($1)", {kSchemaVersion});
    else
        db.run("UPDATE schema_version SET version = $1", {kSchemaVersion});
    transaction.commit();
}

namespace {

// One array per column; every value is digits, signs, blanks, colons and commas.
std::array<std::string, 10> gameColumns(const std::vector<const NewGame*>& games) {
    std::array<std::string, 10> columns;
    for (const NewGame* game : games) {
        const NewGame& g = *game;
        const std::string values[] = {std::to_string(g.game.playerId),
                                      std::to_string(g.game.localId),
                                      '"' + formatDateTime(g.game.played) + '"',
                                      std::to_string(g.game.gameType),
                                      '"' + formatDateTime(g.game.sent) + '"',
                                      std::to_string(g.game.result),
                                      '"' + formatCells(g.game.cells) + '"',
                                      std::to_string(g.xp),
                                      std::to_string(g.day),
                                      std::to_string(g.receivedAt)};
        for (std::size_t c = 0; c < columns.size(); ++c)
            columns[c] += (columns[c].empty() ? "{" : ",") + values[c];
    }
    for (std::string& column : columns) column = column.empty() ? "{}" : column + "}";
    return columns;
}

// The call of store_games, or of store_games_together unless guarded (see storeGames).
pg::Connection::Batched storeGamesCall(const std::vector<const NewGame*>& games, bool guarded) {
    static const std::string arguments =
        "($1::bigint[], $2::bigint[], $3::text[], $4::integer[], $5::text[], "
        "$6::integer[], $7::text[], $8::integer[], $9::bigint[], $10::bigint[])";
    static const std::string guardedCall =
        "SELECT o_game, o_created, o_player_xp, o_refused FROM store_games" + arguments;
    static const std::string togetherCall =
        "SELECT o_game, o_created, o_player_xp, o_refused FROM store_games_together" + arguments;
    const auto columns = gameColumns(games);
    return {guarded ? guardedCall : togetherCall,
            std::vector<pg::Param>(columns.begin(), columns.end())};
}

pg::Result runStoreGames(pg::Connection& db, const std::vector<const NewGame*>& games,
                         bool guarded) {
    const auto call = storeGamesCall(games, guarded);
    return db.run(call.sql, call.params);
}

// Row i of store_games' answer: the outcome, or the reason the game was refused.
std::optional<std::string> storedOutcome(const pg::Result& r, int i, GameInsertOutcome& outcome) {
    if (!r.isNull(i, 3)) return r.text(i, 3);
    outcome.gameId = r.integer(i, 0);
    outcome.created = r.view(i, 1) == "t";
    outcome.playerXp = r.integer(i, 2);
    return std::nullopt;
}

// A text[] literal: every element quoted, so that any text goes through.
std::string textArray(const std::vector<std::string>& items) {
    std::string out = "{";
    for (const std::string& item : items) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (char c : item) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

}  // namespace

void PgStore::writeGames(const std::vector<PendingGame*>& batch) {
    std::vector<const NewGame*> games;
    for (PendingGame* p : batch) games.push_back(p->game);
    try {
        Lease db(*this);
        // In one statement, and so in one transaction of its own, which can run again whole
        // when the database broke a deadlock with another process's batch by ending it.
        std::optional<pg::Result> stored;
        try {
            stored.emplace(retried([&] { return runStoreGames(*db, games, false); }));
        } catch (const pg::Error&) {
            // A game failed, and took the batch with it: each game on its own now.
            stored.emplace(retried([&] { return runStoreGames(*db, games, true); }));
        }
        const pg::Result& r = *stored;
        if (r.rows() != static_cast<int>(batch.size()))
            throw StoreError("the database answered a batch of uploads with other rows");
        for (int i = 0; i < r.rows(); ++i)
            if (auto refused = storedOutcome(r, i, batch[i]->outcome))
                batch[i]->error = std::make_exception_ptr(StoreError(*refused));
    } catch (const std::exception&) {
        for (PendingGame* p : batch)
            if (!p->error) p->error = std::current_exception();
    }
}

// One transaction for the whole batch: the players locked, their stored hashes and the wrong
// proofs counted against the subjects read, each proof asked, and the games it admits stored
// and committed: two round trips whatever the number of uploads. A player another writer
// holds (another process's batch) is not waited for: its games go into the next batch, and
// this one commits beside the other, sharing its WAL flush, instead of after it; the next
// batch waits for those players, locked first and in the order every writer of XP locks
// them, so no game is put off twice.
void PgStore::writeChecked(Lane& lane, std::size_t index, const std::vector<LaterGame*>& batch) {
    std::vector<std::int64_t> waited, skipped;
    std::vector<std::string> subjects;
    for (const LaterGame* g : batch) {
        (g->deferred ? waited : skipped).push_back(g->game.game.playerId);
        for (const std::string* s : {&g->proof->playerSubject, &g->proof->addressSubject,
                                     &g->proof->tokenSubject, &g->proof->deviceAddressSubject})
            if (!s->empty()) subjects.push_back(*s);
    }
    auto idArray = [](std::vector<std::int64_t>& ids, const std::vector<std::int64_t>& without) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::string out = "{";
        for (std::int64_t id : ids)
            if (!std::binary_search(without.begin(), without.end(), id))
                out += (out.size() > 1 ? "," : "") + std::to_string(id);
        return out + "}";
    };
    const std::string waitedList = idArray(waited, {});
    const std::string skippedList = idArray(skipped, waited);
    const std::string subjectList = textArray(subjects);

    bool guarded = false;
    for (int attempt = 1;; ++attempt) {
        for (LaterGame* g : batch) {
            g->outcome = {};
            g->error = nullptr;
            g->again = false;
        }
        try {
            // Each lane counts its list changes in a row of its own, as processes do.
            if (!lane.connection || !lane.connection->healthy())
                lane.connection = std::make_unique<pg::Connection>(
                    url_, limits_, writer_ + "." + std::to_string(index));
            pg::Connection& db = *lane.connection;
            // Begun, locked and read in one round trip; taken back unless committed.
            struct Begun {
                pg::Connection& db;
                bool open = true;
                ~Begun() {
                    if (!open) return;
                    try {
                        db.execute("ROLLBACK");
                    } catch (const StoreError&) {
                        // A lost connection has rolled back on its own.
                    }
                }
            } begun{db};
            static const std::string kBegin = "BEGIN", kCommit = "COMMIT";
            static const std::string kLock =
                "SELECT id, password_hash FROM players WHERE id = ANY($1::bigint[]) ORDER BY id "
                "FOR NO KEY UPDATE";
            static const std::string kLockFree =
                "SELECT id, password_hash FROM players WHERE id = ANY($1::bigint[]) ORDER BY id "
                "FOR NO KEY UPDATE SKIP LOCKED";
            static const std::string kFailures =
                "SELECT subject, failures, blocked_until FROM proof_failures "
                "WHERE subject = ANY($1::text[])";
            auto read = db.pipeline({{kBegin, {}},
                                     {kLock, {waitedList}},
                                     {kLockFree, {skippedList}},
                                     {kFailures, {subjectList}}});
            std::unordered_map<std::int64_t, std::string> hashes;
            for (const pg::Result* players : {&read[1], &read[2]})
                for (int i = 0; i < players->rows(); ++i)
                    hashes.emplace(players->integer(i, 0), players->text(i, 1));
            const pg::Result& counted = read[3];
            std::unordered_map<std::string, ProofFailures> failures;
            for (int i = 0; i < counted.rows(); ++i)
                failures.emplace(counted.text(i, 0),
                                 ProofFailures{counted.integer(i, 1), counted.integer(i, 2)});
            auto of = [&](const std::string& subject) {
                auto it = subject.empty() ? failures.end() : failures.find(subject);
                return it == failures.end() ? ProofFailures{} : it->second;
            };
            std::vector<LaterGame*> admitted;
            std::vector<const NewGame*> games;
            for (LaterGame* g : batch) {
                auto hash = hashes.find(g->game.game.playerId);
                if (hash == hashes.end() && !g->deferred) {
                    g->again = true;  // held by another writer, or nobody's: known next time
                    continue;
                }
                if (hash == hashes.end()) {
                    g->error = std::make_exception_ptr(StoreError("game of an unknown player"));
                    continue;
                }
                const UploadProof& proof = *g->proof;
                const ProofFailures token = of(proof.tokenSubject);
                const ProofFailures device = proof.deviceAddressSubject == proof.tokenSubject
                                                 ? ProofFailures{}
                                                 : of(proof.deviceAddressSubject);
                const ProofFailures devices{token.failures + device.failures,
                                            std::max(token.blockedUntil, device.blockedUntil)};
                if (!proof.admits(hash->second, of(proof.playerSubject), of(proof.addressSubject),
                                  devices)) {
                    g->outcome.unproven = true;
                    continue;
                }
                admitted.push_back(g);
                games.push_back(&g->game);
            }
            // Stored and committed in one round trip.
            std::vector<pg::Connection::Batched> write;
            if (!games.empty()) write.push_back(storeGamesCall(games, guarded));
            write.push_back({kCommit, {}});
            auto written = db.pipeline(write);
            begun.open = false;
            if (written.back().status() != "COMMIT")
                throw pg::Error("the transaction was rolled back", "40000");
            if (!games.empty()) {
                const pg::Result& r = written.front();
                if (r.rows() != static_cast<int>(games.size()))
                    throw StoreError("the database answered a batch of uploads with other rows");
                for (int i = 0; i < r.rows(); ++i)
                    if (auto refused = storedOutcome(r, i, admitted[i]->outcome))
                        admitted[i]->error = std::make_exception_ptr(StoreError(*refused));
            }
            return;
        } catch (const pg::Error& e) {
            // As retried: a deadlock broken by the database, or a serialization failure.
            const bool again = e.sqlState() == "40P01" || e.sqlState() == "40001";
            if (again && attempt < kAttempts) continue;
            // Away or silent: a worker's try would wait as long again.
            if (e.sqlState().starts_with("08") || e.sqlState() == "57014") {
                auto away = std::make_exception_ptr(StoreUnavailable(e.what()));
                for (LaterGame* g : batch) g->error = away;
                return;
            }
            // A game failed and took the batch with it: each game on its own now.
            if (!guarded && attempt < kAttempts) {
                guarded = true;
                continue;
            }
            for (LaterGame* g : batch) g->error = std::current_exception();
            return;
        } catch (const std::exception&) {
            for (LaterGame* g : batch) g->error = std::current_exception();
            return;
        }
    }
}

void PgStore::writeUploads(Lane& lane, std::size_t index) {
    std::unique_lock lock(laterMutex_);
    for (;;) {
        lane.wake.wait(lock, [&] { return laterStop_ || !lane.queue.empty(); });
        if (lane.queue.empty()) return;  // stopping, and nothing left to write
        std::vector<std::unique_ptr<LaterGame>> taken;
        taken.swap(lane.queue);
        lock.unlock();
        std::vector<LaterGame*> batch;
        for (auto& g : taken) batch.push_back(g.get());
        writeChecked(lane, index, batch);
        // Answered only now, after the commit: a reply never says stored before it is.
        std::vector<std::unique_ptr<LaterGame>> again;
        for (auto& g : taken)
            if (g->again && !g->error) {
                g->deferred = true;
                again.push_back(std::move(g));
            }
        for (auto& owned : taken) {
            if (!owned) continue;
            LaterGame* g = owned.get();
            try {
                g->then(g->error ? GameInsertOutcome{} : g->outcome, g->error);
            } catch (...) {
                // The answer is the caller's: nothing of it may stop the writer.
            }
        }
        taken.clear();
        lock.lock();
        // First in the next batch, which waits for their players.
        lane.queue.insert(lane.queue.begin(), std::make_move_iterator(again.begin()),
                          std::make_move_iterator(again.end()));
    }
}

bool PgStore::insertGameLater(const NewGame& game, std::shared_ptr<const UploadProof> proof,
                              InsertDone then) {
    auto later = std::make_unique<LaterGame>();
    later->game = game;
    later->proof = std::move(proof);
    later->then = std::move(then);
    Lane& lane = lanes_[static_cast<std::uint64_t>(game.game.playerId) % kLanes];
    {
        std::lock_guard lock(laterMutex_);
        if (laterStop_) return false;
        lane.queue.push_back(std::move(later));
    }
    lane.wake.notify_one();
    return true;
}

GameInsertOutcome PgStore::insertGame(const GameRecord& game, int gameXp, std::int64_t dayNumber,
                                      std::int64_t receivedAt) {
    // Uploads that arrive while maxWriters_ batches are written wait for the next one: one
    // transaction (and one commit) for all of them instead of one each. Batches in flight
    // side by side let the database flush their commits together.
    NewGame g{game, gameXp, dayNumber, receivedAt};
    PendingGame mine{&g, {}, nullptr, false};
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
        // Empty: this game is in a batch under way.
        if (writers_ >= maxWriters_ || queue_.empty()) {
            written_.wait(lock);
            continue;
        }
        ++writers_;
        std::vector<PendingGame*> batch;
        batch.swap(queue_);
        lock.unlock();
        writeGames(batch);
        lock.lock();
        for (PendingGame* p : batch) p->done = true;
        --writers_;
        written_.notify_all();
    }
    if (mine.error) std::rethrow_exception(mine.error);
    return mine.outcome;
}

std::vector<std::optional<GameInsertOutcome>> PgStore::insertGames(
    const std::vector<NewGame>& games) {
    std::vector<PendingGame> pending;
    pending.reserve(games.size());
    for (const NewGame& g : games) pending.push_back({&g, {}, nullptr, false});
    std::vector<PendingGame*> batch;
    for (PendingGame& p : pending) batch.push_back(&p);
    writeGames(batch);
    std::vector<std::optional<GameInsertOutcome>> outcomes;
    for (PendingGame& p : pending)
        outcomes.push_back(p.error ? std::nullopt : std::optional(p.outcome));
    return outcomes;
}

std::int64_t PgStore::levelChanges() {
    Lease db(*this);
    auto r = db->run("SELECT COALESCE(SUM(count), 0)::bigint FROM list_change_counts");
    return r.empty() ? 0 : r.integer(0, 0);
}

SqlStore::Session PgStore::session(Use) {
    struct Held final : Request {
        explicit Held(PgStore& store) : lease(store), face(*lease) {}
        sql::Database& db() override { return face; }
        Lease lease;
        pg::Face face;
    };
    return Session(std::in_place_type<Held>, *this);
}

void PgStore::readMonthResults(sql::Database& db, int gameType, int firstMonth,
                               RankStanding& standing) {
    // Every month's counts at once; other processes change them, so nothing is kept.
    auto counts = db.prepare(
        "SELECT month, result, players FROM month_results WHERE game_type = ?1 AND "
        "month BETWEEN ?2 AND ?3 ORDER BY month, result DESC");
    counts->bind(1, gameType).bind(2, firstMonth).bind(3, firstMonth + RankStanding::kMonths - 1);
    while (counts->step())
        standing.results[counts->integer(0) - firstMonth].emplace_back(
            static_cast<int>(counts->integer(1)), counts->integer(2));
}

void PgStore::readRankPlayers(sql::Database& db, int gameType, int firstMonth,
                              const std::vector<std::int64_t>& chosen, RankStanding& standing) {
    // The chosen players and their bests, two statements for all of them.
    std::string ids = "{";
    for (std::int64_t id : chosen) ids += (ids.size() > 1 ? "," : "") + std::to_string(id);
    ids += "}";
    std::unordered_map<std::int64_t, RankStanding::Player> players;
    {
        auto who = db.prepare("SELECT id, name, xp FROM players WHERE id = ANY(?1::bigint[])");
        who->bind(1, ids);
        while (who->step()) {
            RankStanding::Player& player = players[who->integer(0)];
            player.id = who->integer(0);
            player.name = who->text(1);
            player.xp = who->integer(2);
        }
    }
    auto bests = db.prepare(
        "SELECT player_id, month, result FROM month_bests WHERE game_type = ?1 AND "
        "player_id = ANY(?2::bigint[]) AND month BETWEEN ?3 AND ?4");
    bests->bind(1, gameType).bind(2, ids).bind(3, firstMonth);
    bests->bind(4, firstMonth + RankStanding::kMonths - 1);
    while (bests->step())
        if (auto it = players.find(bests->integer(0)); it != players.end())
            it->second.bests[bests->integer(1) - firstMonth] = static_cast<int>(bests->integer(2));
    for (std::int64_t id : chosen)
        if (auto it = players.find(id); it != players.end())
            standing.players.push_back(std::move(it->second));
}

}  // namespace zubrel::server

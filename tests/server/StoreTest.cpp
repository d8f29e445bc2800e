#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "TestServer.h"
#include "rules/Rank.h"
#include "store/OpenStore.h"
#include "store/sqlite/SqliteStore.h"

namespace zubrel::server::testing {
namespace {

// The rank the store's standing gives must be the rank of every player's bests.
class StoreRank : public ::testing::Test {
  protected:
    std::unique_ptr<Store> open() const { return openStore(database->name(), 2); }

    // Games of players over months 2023-01 .. 2024-06 (0 .. 17), share percent of them in
    // the focus month; results from a small range so that many players share a best.
    void fill(Store& store, int players, int games, int spread, int focus, int share) {
        std::mt19937 random(players * 7919 + games);
        if (bests.empty()) {
            for (int p = 1; p <= players; ++p) {
                ASSERT_EQ(
                    store.insertPlayer("P" + std::to_string(p), "x", "2024-01-01 00:00:00", 0), p);
            }
        }
        std::vector<NewGame> batch;
        for (int i = 0; i < games; ++i) {
            NewGame g;
            g.game.gameType = random() % 3 ? 4 : 1;
            g.game.playerId = 1 + static_cast<int>(random() % players);
            g.game.localId = ++localIds;
            int month =
                static_cast<int>(random() % 100) < share ? focus : static_cast<int>(random() % 18);
            g.game.played = {2023 + month / 12, month % 12 + 1, 1 + int(random() % 28), 12, 0, 0};
            g.game.sent = g.game.played;
            g.game.result = 900 + static_cast<int>(random() % spread);
            g.game.cells.fill(kEmptyCell);
            g.xp = 1;
            g.day = i;
            batch.push_back(g);
            MonthBest& best = bests[{g.game.gameType, g.game.playerId, month}];
            best = {g.game.playerId,
                    "P" + std::to_string(g.game.playerId),
                    0,
                    g.game.played.year,
                    g.game.played.month,
                    std::max(best.year ? best.result : g.game.result, g.game.result)};
        }
        store.insertGames(batch);
    }
    std::string expected(int type) const {
        std::vector<MonthBest> list;
        for (const auto& [key, best] : bests)
            if (std::get<0>(key) == type) list.push_back(best);
        return rank::reply(rank::compute(list, start), start, now);
    }
    static std::string fromStore(Store& store, int type) {
        auto standing = store.rankStanding(type, start.index(), 10, rank::kMaxRows);
        return rank::reply(rank::compute(standing), start, now);
    }
    // Player XP is 0 throughout the reference: the store's XP must match it.
    void zeroXp() { database->execute("UPDATE players SET xp = 0"); }

    static constexpr rank::YearMonth now{2024, 6};
    static constexpr rank::YearMonth start{2023, 7};
    TempFolder folder;
    std::optional<TestDatabase> database{folder.path()};
    std::map<std::tuple<int, std::int64_t, int>, MonthBest> bests;
    std::int64_t localIds = 0;
};

TEST_F(StoreRank, StandingGivesTheRankOfEveryPlayersBests) {
    struct Case {
        const char* what;
        int players, games, spread, focus, share;
    } cases[] = {
        {"fewer players than rows", 40, 300, 40, 17, 5},
        {"many players, wide results", 600, 3000, 900, 17, 5},
        {"many players sharing few results", 600, 3000, 12, 17, 5},
        {"few places paid, few this month, the rest by registration", 300, 1500, 300, 10, 90},
        {"a crowded current month", 500, 2500, 50, 17, 60},
    };
    for (const auto& c : cases) {
        TempFolder fresh;
        std::swap(folder, fresh);
        database.reset();
        database.emplace(folder.path());
        bests.clear();
        fill(*open(), c.players, c.games, c.spread, c.focus, c.share);
        zeroXp();
        auto store = open();
        for (int type : {1, 4}) {
            std::string want = expected(type);
            ASSERT_GT(want.size(), 8u) << c.what;
            EXPECT_EQ(fromStore(*store, type), want) << c.what << ", type " << type;
        }
        // More games into the store that has read its months once.
        fill(*store, c.players, c.games / 3, c.spread, c.focus, c.share);
        zeroXp();
        for (int type : {1, 4})
            EXPECT_EQ(fromStore(*store, type), expected(type))
                << c.what << ", later, type " << type;
    }
}

TEST_F(StoreRank, SqliteMigrationFillsTheBestsOfGamesStoredBefore) {
    fill(*open(), 150, 1200, 200, 17, 10);
    zeroXp();
    {
        // The schema before the bests were kept, with its games.
        sqlite::Connection db(database->name());
        db.execute(
            "DROP TABLE month_bests; DROP TABLE month_results; DROP INDEX games_by_month; "
            "DROP TRIGGER players_level_change; DROP TABLE level_changes; "
            "PRAGMA user_version=3");
    }
    auto store = open();
    for (int type : {1, 4}) EXPECT_EQ(fromStore(*store, type), expected(type)) << type;
}

// The schema as the database describes it: every table, index, trigger and function with
// its definition, and the version.
std::string schemaOf(const TestDatabase& database) {
    std::string text;
    if (!database.isPostgres()) {
        sqlite::Connection db(database.name());
        auto version = db.prepare("PRAGMA user_version");
        if (version.step()) text += "version " + version.text(0) + "\n";
        auto objects =
            db.prepare("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
        while (objects.step())
            for (int c = 0; c < 4; ++c) text += objects.text(c) + (c == 3 ? "\n" : " ");
        return text;
    }
    pg::Connection db(database.name());
    const char* queries[] = {
        "SELECT 'version ' || version FROM schema_version",
        "SELECT concat_ws(' ', table_name, ordinal_position, column_name, data_type, "
        "is_nullable, column_default, is_identity, collation_name) FROM "
        "information_schema.columns WHERE table_schema = 'public' ORDER BY table_name, "
        "ordinal_position",
        "SELECT indexname || ' ' || indexdef FROM pg_indexes WHERE schemaname = 'public' "
        "ORDER BY indexname",
        "SELECT conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid) FROM "
        "pg_constraint WHERE connamespace = 'public'::regnamespace ORDER BY 1",
        "SELECT pg_get_functiondef(oid) FROM pg_proc WHERE pronamespace = "
        "'public'::regnamespace ORDER BY proname",
        "SELECT pg_get_triggerdef(oid) FROM pg_trigger WHERE NOT tgisinternal ORDER BY tgname",
    };
    for (const char* query : queries) {
        auto rows = db.execute(query);
        for (int i = 0; i < rows.rows(); ++i) text += rows.text(i, 0) + "\n";
    }
    return text;
}

// A database that the schema of SQLite's version 7 and PostgreSQL's 5 made (kept in stores/,
// with four seeded players, their games, a news item and a tournament) opens, reads and grows
// as before, and then has the schema a new database gets.
TEST(StoreSchema, ADatabaseOfTodaysSchemaKeepsWorking) {
    TempFolder folder;
    TestDatabase database(folder.path());
    {
        std::ifstream in(std::string(ZUBREL_TEST_STORES) +
                         (database.isPostgres() ? "/today.postgres.sql" : "/today.sqlite.sql"));
        ASSERT_TRUE(in);
        database.execute(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    ASSERT_NE(schemaOf(database).find("known_devices"), std::string::npos);
    {
        auto store = openStore(database.name(), 2);
        auto player = store->playerByName("Player 3");
        ASSERT_TRUE(player);
        EXPECT_EQ(player->xp, 137);
        GameQuery mine;
        mine.playerId = player->id;
        auto games = store->readGames(mine);
        ASSERT_EQ(games.size(), 13u);
        EXPECT_EQ(games.front().game.result, 1382);
        EXPECT_EQ(store->readNews().items.size(), 1u);
        ASSERT_TRUE(store->tournamentById(1));
        EXPECT_EQ(store->tournamentById(1)->name, "Zimski");

        // Its day 754020 holds one game of 4 XP: two more take the day to 8 + 4 + 2.
        NewGame g;
        g.game = games.front().game;
        g.game.localId = 900001;
        g.day = 754020;
        g.xp = 8;
        auto first = store->insertGame(g.game, g.xp, g.day, 1);
        EXPECT_TRUE(first.created);
        EXPECT_EQ(first.playerXp, 145);
        g.game.localId = 900002;
        EXPECT_EQ(store->insertGame(g.game, 2, g.day, 1).playerXp, 147);
        auto again = store->insertGame(g.game, 2, g.day, 1);
        EXPECT_FALSE(again.created);
        EXPECT_EQ(store->playerById(player->id)->xp, 147);

        store->rememberDevice(player->id, "token:abc", 50, 0);
        EXPECT_EQ(store->deviceSeenAt(player->id, "token:abc"), 50);
        EXPECT_TRUE(store->takeRateSlot("address:192.0.2.4", 100, 10, 10));
        EXPECT_FALSE(store->takeRateSlot("address:192.0.2.4", 100, 10, 10));
    }
    TempFolder freshFolder;
    TestDatabase fresh(freshFolder.path());
    openStore(fresh.name(), 1);
    EXPECT_EQ(schemaOf(database), schemaOf(fresh));
}

TEST(StoreBatch, AGameTheStoreRefusesTakesBackOnlyItsOwnChanges) {
    TempFolder folder;
    TestDatabase database(folder.path());
    auto opened = openStore(database.name(), 2);
    Store& store = *opened;
    ASSERT_EQ(store.insertPlayer("Ana", "x", "2024-01-01 00:00:00", 0), 1);
    auto game = [](std::int64_t player, std::int64_t id, int result) {
        NewGame g;
        g.game.gameType = 4;
        g.game.playerId = player;
        g.game.localId = id;
        g.game.played = {2024, 3, 5, 9, 7, 3};
        g.game.result = result;
        g.game.cells.fill(kEmptyCell);
        g.xp = 4;
        return g;
    };
    auto outcomes = store.insertGames(
        {game(1, 1, 1000), game(99, 1, 1600), game(1, 2, 1100), game(1, 1, 1000)});
    ASSERT_EQ(outcomes.size(), 4u);
    ASSERT_TRUE(outcomes[0] && outcomes[2] && outcomes[3]);
    EXPECT_FALSE(outcomes[1]) << "no such player";
    EXPECT_TRUE(outcomes[0]->created);
    EXPECT_TRUE(outcomes[2]->created);
    EXPECT_FALSE(outcomes[3]->created);
    EXPECT_EQ(outcomes[3]->gameId, outcomes[0]->gameId);
    EXPECT_EQ(outcomes[2]->playerXp, 8);
    EXPECT_EQ(outcomes[3]->playerXp, 8);

    GameQuery all;
    auto rows = store.readGames(all);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].game.result, 1100);
    auto standing = store.rankStanding(4, 2024 * 12 + 2 - 11, 10, 100);
    ASSERT_EQ(standing.players.size(), 1u);
    EXPECT_EQ(standing.players[0].bests[11], 1100);
    EXPECT_EQ(standing.results[11], (std::vector<std::pair<int, std::int64_t>>{{1100, 1}}));
}

// The count the event loop sends cached lists by: a level this store changes counts in the
// very next call, one changed beside it (another process, an admin command) within
// kOutsideChanges.
TEST(StoreLists, SqliteLevelCountAtOnceFollowsEveryCommitOfItsOwn) {
    TempFolder folder;
    const std::string file = (folder.path() / "zubrel.db").string();
    SqliteStore store(file, 2);
    ASSERT_EQ(store.insertPlayer("Ana", "x", "2024-01-01 00:00:00", 0), 1);
    const auto before = store.levelChangesAtOnce();
    ASSERT_TRUE(before);
    // 16, 48, 112, 240 XP: levels 1 to 4, one game a day.
    int xp = 16;
    for (int day = 1; day <= 4; ++day, xp *= 2) {
        GameRecord g;
        g.gameType = 4;
        g.playerId = 1;
        g.localId = day;
        g.played = {2024, 3, day, 9, 7, 3};
        g.result = 1000;
        g.cells.fill(kEmptyCell);
        ASSERT_TRUE(store.insertGame(g, xp, day, 0).created);
        EXPECT_EQ(store.levelChangesAtOnce(), *before + day) << "day " << day;
    }
    sqlite::Connection(file).execute("UPDATE players SET xp = 1000");
    std::this_thread::sleep_for(2 * SqliteStore::kOutsideChanges);
    EXPECT_EQ(store.levelChangesAtOnce(), *before + 5);
}

// Two forgotten-password requests that read the player at once, as two processes do: the
// first sets its one-time password, the second changes nothing, so the mail sent stays valid.
TEST(StoreAccounts, OfTwoMailsAtOnceOnlyTheFirstSetsItsPassword) {
    TempFolder folder;
    TestDatabase database(folder.path());
    auto opened = openStore(database.name(), 2);
    Store& store = *opened;
    const std::int64_t ana = *store.insertPlayer("Ana", "x", "2024-01-01 00:00:00", 0);
    const std::int64_t read = store.playerById(ana)->lastMailAt;
    EXPECT_TRUE(store.setOneTimePassword(ana, "first", 2000, 1000, read));
    EXPECT_FALSE(store.setOneTimePassword(ana, "second", 2001, 1001, read));
    auto player = store.playerById(ana);
    EXPECT_EQ(player->oneTimeHash, "first");
    EXPECT_EQ(player->lastMailAt, 1000);
    EXPECT_TRUE(store.setOneTimePassword(ana, "later", 3000, 2000, player->lastMailAt));
    EXPECT_EQ(store.playerById(ana)->oneTimeHash, "later");
}

// Uploads from many threads go through one writer in batches while readers never pause:
// a passive checkpoint then never catches up with the log, and the log never begins again,
// unless the writers wait for a catch-up past the limit.
TEST(StoreBatch, ParallelUploadsAreStoredOnceAndTheWalStaysBounded) {
    TempFolder folder;
    const std::string path = (folder.path() / "zubrel.db").string();
    SqliteStore store(path, 3, "", WalCheckpoints{20, 100});
    ASSERT_EQ(store.insertPlayer("Ana", "x", "2024-01-01 00:00:00", 0), 1);
    auto game = [](std::int64_t player, std::int64_t id) {
        GameRecord g;
        g.gameType = 4;
        g.playerId = player;
        g.localId = id;
        g.played = {2024, 3, 5, 9, 7, 3};
        g.result = 1000 + static_cast<int>(id % 500);
        g.cells.fill(kEmptyCell);
        return g;
    };
    constexpr int kThreads = 8, kGames = 300;
    std::atomic<bool> writing{true};
    std::atomic<std::uintmax_t> largestWal{0};
    std::thread reader([&] {
        while (writing) {
            store.readGames(GameQuery{});
            store.proofFailures("player:1");
            std::error_code error;
            auto size = std::filesystem::file_size(path + "-wal", error);
            if (!error && size > largestWal) largestWal = size;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<std::vector<GameInsertOutcome>> outcomes(kThreads);
    std::vector<int> refused(kThreads);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < kGames; ++i) {
                // Every tenth game repeats the one before, or every 50th is of nobody (refused
                // alone).
                const std::int64_t id = t * kGames + (i % 10 == 9 ? i - 1 : i) + 1;
                try {
                    outcomes[t].push_back(
                        store.insertGame(game(i % 50 == 49 ? 99 : 1, id), 4, i, 0));
                } catch (const StoreError&) {
                    ++refused[t];
                }
            }
        });
    for (auto& w : writers) w.join();
    writing = false;
    reader.join();

    std::set<std::int64_t> ids;
    int created = 0;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(refused[t], kGames / 50) << t;
        for (const auto& o : outcomes[t]) {
            ids.insert(o.gameId);
            created += o.created;
        }
    }
    EXPECT_EQ(created, static_cast<int>(ids.size()));
    GameQuery all;
    all.limit = 100000;
    EXPECT_EQ(store.readGames(all).size(), ids.size());
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kThreads * (kGames - kGames / 10)));
    // The limit is 100 pages (400 KB); the log grows on while a passive checkpoint runs (its
    // fsyncs may take a while on a busy disk). Unchecked it takes about 30 MB here.
    EXPECT_LT(largestWal.load(), 4u << 20);
}

}  // namespace
}  // namespace zubrel::server::testing

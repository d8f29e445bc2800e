#include <filesystem>
#include <future>
#include <map>

#include "ListCache.h"
#include "Sqlite.h"
#include "SqliteStore.h"

#include "GameLines.h"
#include "TestServer.h"

namespace zubrel::server::testing {
namespace {

using StoreHttp = HttpTest;

// Uploads only: no other write ever gives the WAL a chance to be checkpointed.
TEST_F(StoreHttp, SqliteWalIsCheckpointedWhileUploadsArrive) {
    std::int64_t ana = newPlayer("Ana", "secret");
    auto c = client();
    c.set_keep_alive(true);
    const std::string pass = "&pass=secret";
    for (int i = 1; i <= 3000; ++i) {
        auto res =
            c.Post("/GameInsertLineV02.php?L00=" + uploadLine(finishedGame(4, ana, i)) + pass);
        ASSERT_TRUE(res && res->body != "-1") << i;
    }
    auto size = [&](const char* suffix) {
        return std::filesystem::file_size(folder.path() / (std::string("zubrel.db") + suffix));
    };
    // Checkpoints run every 1000 pages (4 MB) and copy about 1 MB of games here; while
    // uploads keep coming they lag behind, and the log begins again from 4000 pages (16 MB),
    // at most 8000 (32 MB) when the fsyncs are slow. Unchecked, 3000 uploads leave 66 MB of
    // WAL beside a database file of one page.
    EXPECT_LT(size("-wal"), 40u << 20);
    EXPECT_GT(size(""), 1u << 19);
}

// Every step changes some list; after it the cached replies must be those a fresh service
// (no cache) gives.
TEST_F(StoreHttp, CachedListsFollowEveryUploadThatChangesThem) {
    std::int64_t ana = newPlayer("Ana", "a"), bob = newPlayer("Bob", "b");
    // Months 2 and 3 of 2024: the service's clock stands on 5 March, and later games are
    // refused.
    auto game = [](std::int64_t player, std::int64_t id, int type, int month, int tris) {
        ColumnPlay p;
        p.tris = tris;
        GameRecord g = finishedGame(type, player, id, p);
        g.played.month = month;
        return g;
    };
    auto lists = [&] {
        std::map<std::string, std::string> replies;
        for (int type : {1, 4})
            for (std::int64_t player : {std::int64_t(0), ana, bob}) {
                std::string name = std::to_string(type) + "/" + std::to_string(player);
                replies[name] = readGames(type, player);
                for (int month : {2, 3})
                    replies[name + "/" + std::to_string(month)] =
                        readGames(type, player, 0, 2024, month);
            }
        return replies;
    };
    ASSERT_NE(upload(uploadLine(game(ana, 1, 4, 3, 22)), "a"), "-1");
    struct Step {
        const char* what;
        GameRecord game;
        const char* pass;
    } steps[] = {
        {"a better game of another player, same month", game(bob, 1, 4, 3, 25), "b"},
        {"a game of another month", game(ana, 2, 4, 2, 13), "a"},
        {"a weaker game", game(bob, 2, 4, 2, 0), "b"},
        {"a game of the other type", game(bob, 3, 1, 3, 22), "b"},
        {"another good game", game(bob, 4, 4, 3, 22), "b"},
        // Bob reaches 13 XP, level 1: his type-1 rows show it too.
        {"a new level", game(bob, 5, 4, 2, 19), "b"},
    };
    for (const auto& step : steps) {
        auto before = lists();
        EXPECT_EQ(lists(), before) << step.what;  // read again: from the cache
        ASSERT_NE(upload(uploadLine(step.game), step.pass), "-1") << step.what;
        auto cached = lists();
        EXPECT_NE(cached, before) << step.what;
        restart();
        EXPECT_EQ(cached, lists()) << step.what;
    }
    EXPECT_EQ(at(readGames(1, bob).substr(8), 354, 4), "0001");
}

TEST(ListCacheRules, AReplyReadBeforeAChangeIsNotKept) {
    ListCache cache;
    cache.sync(0);
    const ListCache::Key list{4, 0, 0}, other{1, 0, 0}, month{4, 0, 2024 * 12 + 3};
    cache.put(other, "type 1", cache.generation());
    auto generation = cache.generation();
    cache.gameStored(4, 7, 2024, 3);
    cache.put(list, "read before the game", generation);
    EXPECT_EQ(cache.find(list), nullptr);
    ASSERT_NE(cache.find(other), nullptr);  // another type is untouched
    EXPECT_EQ(*cache.find(other), "type 1");

    cache.put(month, "after", cache.generation());
    ASSERT_NE(cache.find(month), nullptr);
    cache.gameStored(4, 7, 2024, 3);
    EXPECT_EQ(cache.find(month), nullptr);

    generation = cache.generation();
    cache.sync(1);  // a level changed somewhere: every list may show it
    EXPECT_EQ(cache.find(other), nullptr);
    cache.put(list, "read before the level change", generation);
    EXPECT_EQ(cache.find(list), nullptr);
}

// An award (or another process) changes a level without an upload; a change made beside
// the service reaches the lists it sends from its cache within kOutsideChanges.
TEST_F(StoreHttp, ALevelChangedOutsideUploadsShowsInCachedLists) {
    std::int64_t ana = newPlayer("Ana", "a");
    ASSERT_NE(upload(uploadLine(finishedGame(4, ana, 1)), "a"), "-1");
    auto level = [&] { return at(readGames(4, 0).substr(8), 354, 4); };
    auto outside = [&](const std::string& sql) {
        database.execute(sql);
        std::this_thread::sleep_for(2 * SqliteStore::kOutsideChanges);
    };
    EXPECT_EQ(level(), "0000");
    EXPECT_EQ(level(), "0000");
    outside("UPDATE players SET xp = xp + 5");  // 9 XP: still level 0
    EXPECT_EQ(level(), "0000");
    outside("UPDATE players SET xp = 1000");
    EXPECT_EQ(level(), "0010");
}

// One worker, so that a list waiting for a worker would wait for the upload before it.
class OneWorker : public HttpTest {
  protected:
    Options options() const override {
        Options o = HttpTest::options();
        o.threads = 1;
        return o;
    }
};

// A cached list goes out from the event loop: it waits neither for a worker nor for a write.
TEST_F(OneWorker, SqliteCachedListComesWhileTheWorkerWaitsForTheDatabase) {
    const std::int64_t ana = newPlayer("Ana", "a");
    ASSERT_NE(upload(uploadLine(finishedGame(4, ana, 1)), "a"), "-1");
    const std::string before = readGames(4, 0);  // now cached

    sqlite::Connection holder(database.name());
    holder.execute("BEGIN IMMEDIATE");  // the next upload's write waits for this
    ColumnPlay better;
    better.tris = 25;
    auto stored = std::async(std::launch::async, [&] {
        return upload(uploadLine(finishedGame(4, ana, 2, better)), "a");
    });
    // Time for the upload to reach the store; were it slower, the list below would be
    // answered by the idle worker and prove nothing, but never fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto c = client();
    c.set_read_timeout(5, 0);
    auto res = c.Post("/GameReadV03.php?GameType=4&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0");
    const bool answered = res && res->status == 200;
    holder.execute("COMMIT");
    ASSERT_TRUE(answered) << "the list waited for the worker";
    EXPECT_EQ(res->body, before);  // the upload is not stored yet

    ASSERT_NE(stored.get(), "-1");
    const std::string after = readGames(4, 0);
    EXPECT_EQ(after.substr(0, 4), "0002");
    EXPECT_EQ(readGames(4, 0), after);
}

}  // namespace
}  // namespace zubrel::server::testing

#include <filesystem>
#include <future>
#include <map>

#include <zlib.h>

#include "base/ContentCoding.h"
#include "endpoints/ListCache.h"
#include "store/sqlite/Sqlite.h"
#include "store/sqlite/SqliteStore.h"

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
    auto reply = [](const char* text) { return std::make_shared<const ListReply>(text); };
    const ListCache::Key list{4, 0, 0}, other{1, 0, 0}, month{4, 0, 2024 * 12 + 3};
    cache.put(other, reply("type 1"), cache.generation());
    auto generation = cache.generation();
    cache.gameStored(4, 7, 2024, 3);
    cache.put(list, reply("read before the game"), generation);
    EXPECT_EQ(cache.find(list), nullptr);
    ASSERT_NE(cache.find(other), nullptr);  // another type is untouched
    EXPECT_EQ(cache.find(other)->body(), "type 1");

    cache.put(month, reply("after"), cache.generation());
    ASSERT_NE(cache.find(month), nullptr);
    cache.gameStored(4, 7, 2024, 3);
    EXPECT_EQ(cache.find(month), nullptr);

    generation = cache.generation();
    cache.sync(1);  // a level changed somewhere: every list may show it
    EXPECT_EQ(cache.find(other), nullptr);
    cache.put(list, reply("read before the level change"), generation);
    EXPECT_EQ(cache.find(list), nullptr);
}

TEST(ContentCoding, GzipIsTakenWhenTheHeaderGivesItAWeight) {
    struct Case {
        const char* header;  // null: none sent
        bool gzip;
    } cases[] = {
        {nullptr, false},
        {"", false},
        {"gzip", true},  // the game's
        {"GZip", true},
        {"x-gzip", true},
        {"deflate, gzip;q=0.5", true},
        {"br ,  gzip ; q=1.0 ", true},
        {"gzip;q=0.001", true},
        {"*", true},
        {"gzip;q=0", false},
        {"gzip; q=0.000", false},
        {"*, gzip;q=0", false},  // named beats the wildcard
        {"*;q=0", false},
        {"deflate, br", false},
        {"identity", false},
        {"gzipped", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(acceptsGzip(c.header), c.gzip) << (c.header ? c.header : "(none)");
}

// The body of a gzip member, or "<not gzip>".
std::string gunzip(const std::string& data) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return "<not gzip>";
    std::string out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int done = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    const bool whole = done == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole ? out : "<not gzip>";
}

// The game asks for gzip; other clients get the list as it always was, byte for byte. The
// first reply comes from a worker (nothing cached yet), the next ones from the cache.
TEST_F(StoreHttp, ListsGoGzipEncodedToClientsThatTakeIt) {
    const std::int64_t ana = newPlayer("Ana", "a");
    for (int id = 1; id <= 3; ++id)
        ASSERT_NE(upload(uploadLine(finishedGame(4, ana, id)), "a"), "-1");
    const std::string target =
        "/GameReadV03.php?GameType=4&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0";
    struct Reply {
        std::string coding, vary, body;
    };
    auto ask = [&](const char* acceptEncoding) {
        auto c = client();
        c.set_decompress(false);
        httplib::Headers headers;
        // httplib names the codings it decodes unless told otherwise
        headers.emplace("Accept-Encoding", acceptEncoding ? acceptEncoding : "identity");
        auto res = c.Post(target, headers, "", "text/plain");
        if (!res || res->status != 200) return Reply{"<failed>", "", ""};
        return Reply{res->get_header_value("Content-Encoding"), res->get_header_value("Vary"),
                     res->body};
    };
    std::vector<std::string> sent;  // bodies in the order of the log
    auto check = [&](const char* what, const Reply& r, bool gzip, const std::string& identity) {
        sent.push_back(r.body);
        EXPECT_EQ(r.vary, "Accept-Encoding") << what;
        if (gzip) {
            EXPECT_EQ(r.coding, "gzip") << what;
            EXPECT_EQ(gunzip(r.body), identity) << what;
            EXPECT_LT(r.body.size() * 4, identity.size()) << what;
        } else {
            EXPECT_EQ(r.coding, "") << what;
            EXPECT_EQ(r.body, identity) << what;
        }
    };
    const Reply first = ask("gzip");  // nothing cached yet: from a worker
    const Reply plain = ask(nullptr);
    ASSERT_EQ(plain.body.substr(0, 4), "0003");
    check("gzip, from a worker", first, true, plain.body);
    check("identity", plain, false, plain.body);
    check("gzip, from the cache", ask("gzip"), true, plain.body);
    check("gzip refused", ask("deflate, gzip;q=0"), false, plain.body);

    // A new game: the encoded copy must not outlive the list it was made of.
    ASSERT_NE(upload(uploadLine(finishedGame(4, ana, 4)), "a"), "-1");
    const Reply after = ask("x-gzip");
    const std::string four = readGames(4, 0);
    ASSERT_EQ(four.substr(0, 4), "0004");
    check("gzip after an upload", after, true, four);
    check("again, from the cache", ask("gzip"), true, four);

    server->stop();
    // Each reply's line says what was sent of it.
    const std::string log = server->log();
    std::size_t at = 0, found = 0;
    for (const std::string& body : sent) {
        const std::string line = " POST /GameReadV03.php 200 " + std::to_string(body.size()) + "\n";
        at = log.find(line, at);
        if (at == std::string::npos) break;
        ++found;
    }
    EXPECT_EQ(found, sent.size()) << log;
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

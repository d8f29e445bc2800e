#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "base/FixedWidth.h"

#include "GameLines.h"
#include "TestServer.h"

namespace zubrel::server::testing {
namespace {

class GamesHttp : public HttpTest {
  protected:
    void SetUp() override {
        HttpTest::SetUp();
        ana = newPlayer("Ana", "secret");
    }
    // Count of rows of a list reply.
    int rows(const std::string& reply) const { return std::stoi(reply.substr(0, 4)); }
    // Ana's XP after one more game of type 4 today, as its upload reply gives it.
    std::int64_t xpAfter(std::int64_t id, const ColumnPlay& p) {
        std::string reply = upload(uploadLine(finishedGame(4, ana, id, p)), "secret");
        return std::stoll(at(reply, 22, 10));
    }
    std::int64_t ana = 0;
    const ColumnPlay ordinary{};
    const ColumnPlay strong{{4, 4, 4, 4, 4, 4}, 28, 6, 28, 40, 58, 64, 80};  // 256 XP
};

TEST_F(GamesHttp, UploadReplyEchoesTheLocalIdWithServiceIdAndExperience) {
    GameRecord game = finishedGame(4, ana, 12);  // result 1036: 4 XP
    std::string reply = upload(uploadLine(game), "secret");
    ASSERT_EQ(reply.size(), 64u + 4u) << reply;
    EXPECT_EQ(at(reply, 1, 10), "0000000012");
    EXPECT_EQ(at(reply, 11, 10), "0000000001");
    EXPECT_EQ(at(reply, 22, 10), "0000000004");
    EXPECT_EQ(at(reply, 33, 10), "0000000000");
    EXPECT_EQ(at(reply, 44, 10), "0000000004");
    EXPECT_EQ(at(reply, 55, 10), "0000000010");
    EXPECT_EQ(reply.substr(64), "<br>");
}

TEST_F(GamesHttp, TheSameGameSentThreeTimesIsStoredOnce) {
    std::string line = uploadLine(finishedGame(4, ana, 5));
    std::string first = upload(line, "secret");
    ASSERT_NE(first, "-1");
    EXPECT_EQ(upload(line, "secret"), first);  // same id, and no XP twice
    EXPECT_EQ(upload(line, "secret"), first);
    EXPECT_EQ(rows(readGames(4, ana)), 1);

    // Another local id, or the same id played at another time, is another game.
    GameRecord later = finishedGame(4, ana, 5);
    later.played.minute = 8;
    EXPECT_EQ(at(upload(uploadLine(later), "secret"), 11, 10), "0000000002");
    EXPECT_EQ(at(upload(uploadLine(finishedGame(4, ana, 6)), "secret"), 11, 10), "0000000003");
    EXPECT_EQ(rows(readGames(4, ana)), 3);
}

TEST_F(GamesHttp, RefusedUploadsStoreNothing) {
    std::int64_t bob = newPlayer("Bob", "bobs");
    GameRecord impossible = finishedGame(4, ana, 2);
    impossible.cells[1] = 3;  // Twos of 3
    GameRecord wrongTotal = finishedGame(1, ana, 3);
    wrongTotal.result += 1;
    std::string malformed = uploadLine(finishedGame(4, ana, 4));
    malformed[224] = 'X';

    struct Case {
        const char* what;
        std::string line;
        std::string pass;
    } cases[] = {
        {"wrong proof", uploadLine(finishedGame(4, ana, 1)), "wrong"},
        {"no proof", uploadLine(finishedGame(4, ana, 1)), ""},
        {"another player's proof", uploadLine(finishedGame(4, ana, 1)), "bobs"},
        {"unknown player", uploadLine(finishedGame(4, 77, 1)), "secret"},
        {"impossible score", uploadLine(impossible), "secret"},
        {"result not the total", uploadLine(wrongTotal), "secret"},
        {"malformed line", malformed, "secret"},
        {"short line", uploadLine(finishedGame(4, ana, 1)).substr(0, 200), "secret"},
    };
    for (const auto& c : cases) EXPECT_EQ(upload(c.line, c.pass), "-1") << c.what;
    EXPECT_EQ(post("/GameInsertLineV02.php?pass=secret"), "-1");
    EXPECT_EQ(rows(readGames(4, ana)), 0);
    EXPECT_EQ(rows(readGames(1, ana)), 0);
    EXPECT_EQ(rows(readGames(4, bob)), 0);
    EXPECT_EQ(at(attributes(ana, "secret"), 26, 10), "0000000000");  // no XP either
}

// The service's clock stands at 2024-03-05 09:07:03 UTC.
TEST_F(GamesHttp, UploadsWhoseDatesOrIdCannotBeAreRefused) {
    auto dated = [&](std::int64_t id, DateTime played, DateTime sent) {
        GameRecord g = finishedGame(4, ana, id);
        g.played = played;
        g.sent = sent;
        return upload(uploadLine(g), "secret");
    };
    struct Case {
        const char* what;
        std::int64_t id;
        DateTime played, sent;
        bool stored;
    } cases[] = {
        {"a day and a second ahead", 1, {2024, 3, 6, 9, 7, 4}, {2024, 3, 6, 9, 7, 4}, false},
        {"in 2099", 2, {2099, 12, 31, 12, 0, 0}, {2099, 12, 31, 13, 0, 0}, false},
        {"the first day of year 1", 3, {1, 1, 1, 0, 0, 0}, {2024, 3, 5, 9, 0, 0}, false},
        {"before 2010", 4, {2009, 12, 31, 23, 59, 59}, {2024, 3, 5, 9, 0, 0}, false},
        {"played two hours after it was sent",
         5,
         {2024, 3, 5, 8, 0, 0},
         {2024, 3, 5, 6, 0, 0},
         false},
        {"local id 0", 0, {2024, 3, 5, 8, 0, 0}, {2024, 3, 5, 9, 0, 0}, false},
        // A clock ahead of UTC, a game kept offline for years, a clock turned back an hour.
        {"a day ahead, a time zone far east",
         7,
         {2024, 3, 6, 9, 7, 3},
         {2024, 3, 6, 9, 7, 3},
         true},
        {"the first day of 2010", 8, {2010, 1, 1, 0, 0, 0}, {2024, 3, 5, 9, 0, 0}, true},
        {"played 50 minutes after sent", 9, {2024, 3, 5, 8, 50, 0}, {2024, 3, 5, 8, 0, 0}, true},
    };
    int stored = 0;
    for (const Case& c : cases) {
        const std::string reply = dated(c.id, c.played, c.sent);
        if (c.stored) {
            EXPECT_EQ(reply.size(), 68u) << c.what << ": " << reply;
            ++stored;
        } else {
            EXPECT_EQ(reply, "-1") << c.what;
        }
    }
    EXPECT_EQ(rows(readGames(4, ana)), stored);
}

TEST_F(GamesHttp, ListRowsCarryEveryFieldAtItsPosition) {
    std::int64_t zi = newPlayer("Žiga & Co", "zz");
    ColumnPlay play;
    play.count[0] = 1;
    play.maximum = 9;
    play.minimum = 14;  // a negative Second sum
    GameRecord game = finishedGame(1, zi, 3, play);
    game.played = {2024, 3, 5, 9, 7, 3};
    ASSERT_NE(upload(uploadLine(game), "zz"), "-1");

    std::string reply = readGames(1, 0);
    ASSERT_EQ(reply.substr(0, 8), "0001<br>");
    std::string row = reply.substr(8);
    ASSERT_EQ(row.substr(row.size() - 4), "<br>");
    // "Ž" takes two bytes: byte offsets after the name move by one.
    const std::string name = "Žiga & Co";
    EXPECT_EQ(row.substr(0, 44), "0000000001 1 2024-03-05 09:07:03   00000002 ");
    EXPECT_EQ(row.substr(44, 30 + 1), name + std::string(30 - 9, '%'));
    std::string rest = row.substr(44 + 30 + 1);  // from position 75 on
    EXPECT_EQ(at(rest, 2, 4), "0201");
    for (int j = 0; j < kCells; ++j) {
        int expected = game.cells[j] >= -200 ? game.cells[j] : -301;
        EXPECT_EQ(std::stoi(at(rest, 7 + 4 * j, 4)), expected) << j;
    }
    EXPECT_EQ(at(rest, 7 + 4 * (17 + 9), 4), "  -5");  // column 1, Second sum
    EXPECT_EQ(at(rest, 280, 4), "0000");               // level
    EXPECT_EQ(rest.size(), 357u - 75u + 1u + 4u);
}

TEST_F(GamesHttp, ListsAreRankedAndFilteredByMonthAndPlayer) {
    std::int64_t bob = newPlayer("Bob", "bobs");
    auto game = [](std::int64_t player, std::int64_t id, int tris, int month) {
        ColumnPlay p;
        p.tris = tris;
        GameRecord g = finishedGame(4, player, id, p);
        g.played.month = month;
        return g;
    };
    ASSERT_NE(upload(uploadLine(game(ana, 1, 13, 3)), "secret"), "-1");  // 1000
    ASSERT_NE(upload(uploadLine(game(bob, 1, 28, 3)), "bobs"), "-1");    // 1060
    ASSERT_NE(upload(uploadLine(game(ana, 2, 22, 2)), "secret"), "-1");  // 1036
    ASSERT_NE(upload(uploadLine(finishedGame(1, ana, 3)), "secret"), "-1");

    auto order = [&](const std::string& reply) {
        std::vector<std::string> results;
        for (int i = 0; i < rows(reply); ++i) results.push_back(reply.substr(8 + i * 361 + 75, 4));
        return results;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(order(readGames(4, 0)), (V{"1060", "1036", "1000"}));
    EXPECT_EQ(order(readGames(4, 0, 0, 2024, 3)), (V{"1060", "1000"}));
    EXPECT_EQ(order(readGames(4, 0, 0, 2024, 2)), (V{"1036"}));
    EXPECT_EQ(order(readGames(4, 0, 0, 2023, 3)), V{});
    EXPECT_EQ(order(readGames(4, ana)), (V{"1036", "1000"}));
    EXPECT_EQ(order(readGames(1, 0)), (V{"0259"}));
    EXPECT_EQ(readGames(4, -1), "0000<br>");

    struct Case {
        const char* what;
        std::string query;
    } malformed[] = {
        {"game type 2", "GameType=2&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0"},
        {"period 2", "GameType=4&idPlayer=0&RP=2&Year=0&Month=0&idTournament=0"},
        {"month 0", "GameType=4&idPlayer=0&RP=0&Year=2024&Month=0&idTournament=0"},
        {"no month", "GameType=4&idPlayer=0&RP=1&Year=0&idTournament=0"},
        {"player not a number", "GameType=4&idPlayer=a&RP=1&Year=0&Month=0&idTournament=0"},
    };
    for (const auto& c : malformed) EXPECT_EQ(post("/GameReadV03.php?" + c.query), "-1") << c.what;
}

TEST_F(GamesHttp, AListHoldsAtMostAHundredRows) {
    for (int id = 1; id <= 101; ++id)
        ASSERT_NE(upload(uploadLine(finishedGame(1, ana, id)), "secret"), "-1");
    std::string reply = readGames(1, ana);
    EXPECT_EQ(reply.substr(0, 4), "0100");
    EXPECT_EQ(reply.size(), 8u + 100u * 361u);
}

TEST_F(GamesHttp, OnlyTheThreeBestGamesOfADayAndTypeEarnExperience) {
    auto send = [&](std::int64_t id, int type, int tris) {
        ColumnPlay p;
        p.tris = tris;
        std::string reply = upload(uploadLine(finishedGame(type, ana, id, p)), "secret");
        return std::stoll(at(reply, 22, 10));
    };
    // Type 4 with Tris 28 scores 1060 (4 XP), type 1 scores 265 (1 XP).
    EXPECT_EQ(send(1, 4, 28), 4);
    EXPECT_EQ(send(2, 4, 28), 8);
    EXPECT_EQ(send(3, 4, 28), 12);
    EXPECT_EQ(send(4, 4, 28), 12);  // a fourth game of the day counts for nothing
    EXPECT_EQ(send(5, 1, 28), 13);  // type 1 has its own three
    clock.advance(24 * 60 * 60);
    EXPECT_EQ(send(6, 4, 28), 17);  // a new day
    EXPECT_EQ(send(4, 4, 28), 17);  // a repeat earns nothing
}

TEST_F(GamesHttp, ABetterFourthGameReplacesTheWorstOfTheDay) {
    ASSERT_GE(finishedGame(4, 1, 1, strong).result, 1600);  // 256 XP
    EXPECT_EQ(xpAfter(1, ordinary), 4);
    EXPECT_EQ(xpAfter(2, ordinary), 8);
    EXPECT_EQ(xpAfter(3, ordinary), 12);
    EXPECT_EQ(xpAfter(4, strong), 8 + 256);
    std::string reply = attributes(ana, "secret");
    EXPECT_EQ(at(reply, 14 + 12, 10), fixed::number(264, 10));
    EXPECT_EQ(at(reply, 14 + 23, 10), fixed::number(5, 10));  // 250 <= 264 < 360
}

// A day whose games were stored before its three best were kept beside their sum: the
// migration finds them among the games, so the day's later games count as the rules say.
TEST_F(GamesHttp, TheBestGamesOfADayStoredBeforeAnUpgradeStillCount) {
    EXPECT_EQ(xpAfter(1, ordinary), 4);
    EXPECT_EQ(xpAfter(2, strong), 260);
    EXPECT_EQ(xpAfter(3, ordinary), 264);
    EXPECT_EQ(xpAfter(4, ordinary), 264);
    server->stop();
    // Back to the schema before: no bests, the index of games by day.
    const std::string index =
        "CREATE INDEX games_by_day ON games (player_id, xp_day, game_type, xp DESC); ";
    database.execute(database.isPostgres()
                         ? "ALTER TABLE daily_xp DROP COLUMN first_xp, DROP COLUMN second_xp, "
                           "DROP COLUMN third_xp; " +
                               index + "UPDATE schema_version SET version = 3"
                         : "ALTER TABLE daily_xp DROP COLUMN first_xp; ALTER TABLE daily_xp DROP "
                           "COLUMN second_xp; ALTER TABLE daily_xp DROP COLUMN third_xp; " +
                               index + "PRAGMA user_version = 5");
    start();
    EXPECT_EQ(xpAfter(5, ordinary), 264) << "no better than the day's third best";
    EXPECT_EQ(xpAfter(6, strong), 516) << "the weakest of the three makes way";
}

TEST_F(GamesHttp, FortyParallelUploadsAreAllStored) {
    std::vector<std::thread> clients;
    std::vector<std::string> replies(40);
    for (int i = 0; i < 40; ++i) {
        clients.emplace_back([&, i] {
            std::string line = uploadLine(finishedGame(i % 2 ? 1 : 4, ana, 100 + i));
            auto res = client().Post("/GameInsertLineV02.php?L00=" + line + "&pass=secret");
            replies[i] = res ? res->body : "<no reply>";
        });
    }
    for (auto& t : clients) t.join();
    std::set<std::string> ids;
    for (const auto& r : replies) {
        ASSERT_EQ(r.size(), 68u) << r;
        ids.insert(at(r, 11, 10));
    }
    EXPECT_EQ(ids.size(), 40u);
    EXPECT_EQ(rows(readGames(4, ana)), 20);
    EXPECT_EQ(rows(readGames(1, ana)), 20);
}

// A proof this process has verified is taken with the insert, without a read of its own; what
// another process changed since (the password, a block, failures to forget) still counts.
TEST_F(GamesHttp, AProofKnownRightYieldsToChangesMadeElsewhere) {
    newPlayer("Bob", "bobs");
    struct Case {
        const char* what;
        const char* subject;  // of the failures written elsewhere ("": the password changes)
        int failures;
        int blockSeconds;
        const char* taken;  // the proof taken after the change
    };
    const Case cases[] = {
        {"password changed", "", 0, 0, "bobs"},
        {"player blocked", "player:", 5, 60, "pw"},
        // The uploads come from 127.0.0.1, known for the player after its first one.
        {"device blocked", "device:", 5, 60, "pw"},
        {"failures to forget", "player:", 4, 0, "pw"},
        {"address blocked", "address:127.0.0.1", 20, 60, "pw"},  // last: it holds everybody
    };
    std::int64_t localId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "P" + std::to_string(localId);
        const std::int64_t player = newPlayer(name, "pw");
        auto send = [&](const char* pass) {
            return upload(uploadLine(finishedGame(4, player, ++localId)), pass);
        };
        ASSERT_EQ(send("pw").size(), 68u);
        const std::string now = std::to_string(clock.now());
        std::string subject = c.subject;
        if (subject == "player:") subject += std::to_string(player);
        if (subject == "device:")
            subject = "player:" + std::to_string(player) + ":address:127.0.0.1";
        if (subject.empty()) {
            database.execute(
                "UPDATE players SET password_hash = (SELECT password_hash FROM players WHERE "
                "name = 'Bob') WHERE id = " +
                std::to_string(player));
        } else {
            database.execute(
                "INSERT INTO proof_failures (subject, failures, last_at, blocked_until) VALUES ('" +
                subject + "', " + std::to_string(c.failures) + ", " + now + ", " +
                (c.blockSeconds ? now + " + " + std::to_string(c.blockSeconds) : "0") +
                ") ON CONFLICT (subject) DO UPDATE SET failures = excluded.failures, last_at = "
                "excluded.last_at, blocked_until = excluded.blocked_until");
        }
        // A known device is not held by the player's block, but its upload leaves the
        // quick way all the same.
        if (subject == "player:" + std::to_string(player)) {
            if (c.blockSeconds) {
                EXPECT_EQ(send("pw").size(), 68u);
            }
        } else if (c.blockSeconds || subject.empty()) {
            EXPECT_EQ(send("pw"), "-1");
        }
        clock.advance(c.blockSeconds);
        EXPECT_EQ(send(c.taken).size(), 68u);
        if (c.failures && !c.blockSeconds) {
            // The right proof forgot them: four more cost nothing.
            for (int i = 0; i < 4; ++i) ASSERT_EQ(find(name, "wrong" + std::to_string(i)), " -1");
            EXPECT_NE(find(name, "pw"), " -1");
        }
    }
}

// Uploads the writer answers on its own are still under way when the service stops: each is
// answered before it ends (or refused), and every one answered is kept.
TEST_F(GamesHttp, AStopAmidUploadsAnswersThemAndKeepsEveryOneAnswered) {
    ASSERT_EQ(upload(uploadLine(finishedGame(4, ana, 1)), "secret").size(), 68u);
    std::mutex mutex;
    std::map<std::string, std::string> answered;  // line: reply
    std::vector<std::thread> clients;
    for (int t = 0; t < 16; ++t) {
        clients.emplace_back([&, t] {
            auto c = client();
            c.set_keep_alive(true);
            for (int i = 0; i < 40; ++i) {
                const std::string line = uploadLine(finishedGame(4, ana, 1000 * (t + 1) + i));
                auto res = c.Post("/GameInsertLineV02.php?L00=" + line + "&pass=secret");
                if (!res || res->status != 200) return;
                std::lock_guard lock(mutex);
                if (res->body.size() == 68u) answered[line] = res->body;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server->stop();
    for (auto& c : clients) c.join();
    start();
    ASSERT_FALSE(answered.empty());
    // The same service id again (the XP in the reply may have grown since).
    for (const auto& [line, reply] : answered)
        ASSERT_EQ(at(upload(line, "secret"), 1, 21), at(reply, 1, 21));
}

TEST_F(GamesHttp, ARestartLosesNothingThatWasAnswered) {
    std::string reply = upload(uploadLine(finishedGame(4, ana, 9)), "secret");
    ASSERT_NE(reply, "-1");
    restart();
    EXPECT_EQ(find("Ana", "secret").substr(0, 22), " 0000000001 0000000004");
    EXPECT_EQ(rows(readGames(4, ana)), 1);
    EXPECT_EQ(upload(uploadLine(finishedGame(4, ana, 9)), "secret"), reply);
    EXPECT_EQ(insertPlayer("Ana", "x"), " -2");
}

}  // namespace
}  // namespace zubrel::server::testing

// What only a database shared by several processes can get wrong: the same game arriving at
// two processes at once, lists cached by one process while another stores, and a database
// that restarts or falls silent under a running service.
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "GameLines.h"
#include "TestServer.h"
#include "store/pg/PgStore.h"

namespace zubrel::server::testing {
namespace {

// Builds a game whose fields follow from localId, so a test can recognise it: game 2 has result
// 1002, game 40 has 1040. Day and date are the same for every game, so a player's games all
// compete for the three that count in one day.
NewGame gameOf(std::int64_t player, std::int64_t localId, int xp) {
    NewGame g;
    g.game.gameType = 4;
    g.game.playerId = player;
    g.game.localId = localId;
    // The local id gives the seconds; the remainder keeps them in 0 to 59 whatever the id.
    g.game.played = {2024, 3, 5, 9, 7, static_cast<int>(localId % 60)};
    g.game.sent = g.game.played;
    g.game.result = 1000 + static_cast<int>(localId);
    g.game.cells.fill(kEmptyCell);
    g.xp = xp;
    g.day = 19787;
    g.receivedAt = 1709629623;
    return g;
}

// Two stores, as two processes have, each with uploads from several threads: every game
// comes to both many times at once, in orders of their own.
TEST(PgStores, TheSameGamesSentToTwoProcessesAtOnceAreStoredOnce) {
    // Declared before the stores and so destroyed after them: its destructor drops the database by
    // force, which would end connections still in use.
    PgDatabase database(*testCluster());
    PgStore first(database.url(), 4), second(database.url(), 4);
    const std::int64_t ana = *first.insertPlayer("Ana", "x", "2024-03-05 09:07:03", 0);
    const std::int64_t bob = *second.insertPlayer("Bob", "x", "2024-03-05 09:07:03", 0);
    constexpr int kGames = 40;
    std::vector<NewGame> games;
    // Odd games are Ana's and even ones Bob's, each worth its own number in XP: the best three are
    // 39, 37, 35 and 40, 38, 36.
    for (int i = 1; i <= kGames; ++i) games.push_back(gameOf(i % 2 ? ana : bob, i, i));

    // One row for each thread, sized before the threads start. A thread writes only its own row,
    // so no lock is needed.
    std::vector<std::vector<std::int64_t>> ids(8, std::vector<std::int64_t>(kGames));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            PgStore& store = t % 2 ? first : second;
            std::vector<int> order(kGames);
            for (int i = 0; i < kGames; ++i) order[i] = i;
            // Seeded with the thread's number: the threads' orders differ from each other but do
            // not change from run to run.
            std::shuffle(order.begin(), order.end(), std::mt19937(t));
            for (int i : order) {
                const NewGame& g = games[i];
                // A repeated game must return the id it was first stored under; the comparison
                // after the join rests on this.
                ids[t][i] = store.insertGame(g.game, g.xp, g.day, g.receivedAt).gameId;
            }
        });
    for (auto& thread : threads) thread.join();

    std::set<std::int64_t> distinct;
    for (int i = 0; i < kGames; ++i) {
        // Row 0 was filled through the second store and the odd rows through the first, so this
        // compares across the two stores as well as within one.
        for (int t = 1; t < 8; ++t) EXPECT_EQ(ids[t][i], ids[0][i]) << "game " << i + 1;
        distinct.insert(ids[0][i]);
    }
    // Equal ids alone would also pass if all games shared one id; 40 different ones rule that out.
    EXPECT_EQ(distinct.size(), std::size_t(kGames));
    GameQuery all;
    EXPECT_EQ(first.readGames(all).size(), std::size_t(kGames));
    // Of one day only the three best count: 39 + 37 + 35 for Ana, 40 + 38 + 36 for Bob.
    EXPECT_EQ(second.playerById(ana)->xp, 111);
    // Each total is read through the store that did not register the player, so it has to come
    // from the database.
    EXPECT_EQ(first.playerById(bob)->xp, 114);
    // Months are counted as year * 12 + month - 1, so March 2024 is 24290. The range starts 11
    // months earlier, at 24279, which puts March in the last slot, results[11]. Expected there are
    // each player's best results: 1040 from Bob's game 40, 1039 from Ana's game 39.
    auto standing = first.rankStanding(4, 2024 * 12 + 2 - 11, 10, 100);
    EXPECT_EQ(standing.results[11],
              (std::vector<std::pair<int, std::int64_t>>{{1040, 1}, {1039, 1}}));
}

// Uploads handed over without waiting, as the event loop hands them: each proof is asked
// with what the database holds in the batch's own transaction.
TEST(PgStores, UploadsHandedOverFromTwoProcessesAreCheckedAndStoredOnce) {
    PgDatabase database(*testCluster());
    PgStore first(database.url(), 4), second(database.url(), 4);
    const std::int64_t ana = *first.insertPlayer("Ana", "hash-a", "2024-03-05 09:07:03", 0);
    const std::int64_t bob = *first.insertPlayer("Bob", "hash-b", "2024-03-05 09:07:03", 0);
    const std::int64_t cid = *first.insertPlayer("Cid", "hash-c", "2024-03-05 09:07:03", 0);
    const std::int64_t dan = *first.insertPlayer("Dan", "hash-d", "2024-03-05 09:07:03", 0);
    // Bob's proof was verified against a hash that is no longer his; a wrong proof is counted
    // against Cid and against the device Dan's uploads come from.
    const std::map<std::int64_t, std::string> provenHash = {
        {ana, "hash-a"}, {bob, "old-hash-b"}, {cid, "hash-c"}, {dan, "hash-d"}};
    // Both strings must match what proofOf builds below, or the failures inserted here would not
    // be found for Cid's and Dan's uploads.
    const std::string cidSubject = "player:" + std::to_string(cid);
    const std::string danDevice = "player:" + std::to_string(dan) + ":token:t";
    pg::Connection(database.url())
        .execute(
            "INSERT INTO proof_failures (subject, failures, last_at, blocked_until) VALUES ('" +
            cidSubject + "', 1, 0, 0), ('" + danDevice + "', 2, 0, 0)");
    // Makes the proof that goes with a player's upload. The expected hash is copied into the
    // callback, because the store may call it after this function has returned. Inside the
    // callback, "player" is the player's failure record, no longer the id.
    auto proofOf = [&](std::int64_t player) {
        auto proof = std::make_shared<UploadProof>();
        proof->playerSubject = "player:" + std::to_string(player);
        proof->tokenSubject = "player:" + std::to_string(player) + ":token:t";
        proof->admits = [hash = provenHash.at(player)](
                            const std::string& stored, const ProofFailures& player,
                            const ProofFailures&, const ProofFailures& devices) {
            // Each condition turns away one player: Bob's stored "hash-b" is not "old-hash-b", Cid
            // has 1 failure of his own, Dan's device has 2. Only Ana passes all three.
            return stored == hash && player.failures == 0 && devices.failures == 0;
        };
        return std::shared_ptr<const UploadProof>(proof);
    };

    constexpr int kGames = 40;
    std::mutex mutex;
    std::condition_variable answered;
    // The different answers to each game, by player and local id. The same game is sent eight
    // times, so a set of one value means that all eight answers agreed.
    std::map<std::pair<std::int64_t, std::int64_t>, std::set<std::int64_t>> ids;  // -1: unproven
    int answers = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            PgStore& store = t % 2 ? first : second;
            std::vector<int> order(kGames);
            for (int i = 0; i < kGames; ++i) order[i] = i;
            std::shuffle(order.begin(), order.end(), std::mt19937(t));
            for (int i : order) {
                // Five games in turn: remainders 0 and 4 are Ana's, the others one each for Bob,
                // Cid and Dan. Of 40 games Ana has 16 and the others 8 each.
                const std::int64_t player = std::array{ana, bob, cid, dan, ana}[i % 5];
                const NewGame g = gameOf(player, i + 1, i + 1);
                // True means the upload was taken, not that it is stored; the outcome comes later
                // through the callback. The callback refers to the test's locals, hence the wait
                // for all answers below, but holds its own copy of the key, since the loop has
                // moved on by then.
                ASSERT_TRUE(store.insertGameLater(
                    g, proofOf(player),
                    [&, key = std::pair(player, std::int64_t(i + 1))](GameInsertOutcome outcome,
                                                                      std::exception_ptr error) {
                        std::lock_guard lock(mutex);
                        // An error is noted as 0, which is neither a stored game's id nor the -1
                        // of a refusal, so it fails the checks for every player.
                        ids[key].insert(error ? 0 : outcome.unproven ? -1 : outcome.gameId);
                        ++answers;
                        answered.notify_all();
                    }));
            }
        });
    // Ends only the handing over; answers may still be on their way.
    for (auto& thread : threads) thread.join();
    {
        std::unique_lock lock(mutex);
        // 8 threads with 40 games each make 320 answers. The limit turns a lost answer into a
        // failure instead of a test that hangs.
        ASSERT_TRUE(answered.wait_for(lock, std::chrono::seconds(60),
                                      [&] { return answers == 8 * kGames; }));
    }
    std::set<std::int64_t> distinct;
    for (const auto& [key, answersOfGame] : ids) {
        ASSERT_EQ(answersOfGame.size(), 1u) << "player " << key.first << " game " << key.second;
        const std::int64_t id = *answersOfGame.begin();
        if (key.first == ana) {
            EXPECT_GT(id, 0) << "game " << key.second;
            distinct.insert(id);
        } else {
            EXPECT_EQ(id, -1) << "player " << key.first << " game " << key.second;
        }
    }
    EXPECT_EQ(distinct.size(), std::size_t(2 * kGames / 5));
    GameQuery all;
    // As many rows as Ana has games: the refused uploads left none behind.
    EXPECT_EQ(first.readGames(all).size(), distinct.size());
    // Ana's games are 1, 5, 6, 10, 11, ... 40 of one day: 40 + 36 + 35 count.
    EXPECT_EQ(second.playerById(ana)->xp, 111);
    for (std::int64_t other : {bob, cid, dan}) EXPECT_EQ(first.playerById(other)->xp, 0);
}

// A game that fails in the database takes back only its own changes, the batch's others
// are stored.
TEST(PgStores, AGameTheDatabaseFailsLeavesTheOthersOfItsBatchStored) {
    PgDatabase database(*testCluster());
    PgStore store(database.url(), 4);
    const std::int64_t ana = *store.insertPlayer("Ana", "x", "2024-03-05 09:07:03", 0);
    // Makes the database itself refuse result 1002, which gameOf gives to local id 2. The error
    // thus arises in the middle of a batch.
    pg::Connection(database.url())
        .execute("ALTER TABLE games ADD CONSTRAINT no_1002 CHECK (result <> 1002)");
    // The outcomes come in the order of the games; the failed one has an empty outcome.
    auto outcomes = store.insertGames({gameOf(ana, 1, 4), gameOf(ana, 2, 8), gameOf(ana, 3, 2)});
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_TRUE(outcomes[0] && outcomes[0]->created);
    EXPECT_FALSE(outcomes[1]);
    ASSERT_TRUE(outcomes[2] && outcomes[2]->created);
    // 4 + 2: the 8 XP of the failed game were taken back with it.
    EXPECT_EQ(outcomes[2]->playerXp, 6);

    auto admitsAll = std::make_shared<UploadProof>();
    admitsAll->playerSubject = "player:" + std::to_string(ana);
    admitsAll->admits = [](const std::string&, const ProofFailures&, const ProofFailures&,
                           const ProofFailures&) { return true; };
    std::promise<std::pair<GameInsertOutcome, bool>> failed, stored;
    // Makes a callback that fulfils the given promise; the flag tells whether an error came. It
    // keeps a reference, so the promise must live until the answer arrives, which the two get()
    // calls below ensure.
    auto answer = [](std::promise<std::pair<GameInsertOutcome, bool>>& to) {
        return [&to](GameInsertOutcome outcome, std::exception_ptr error) {
            to.set_value({outcome, error != nullptr});
        };
    };
    // The failing game and a good one are handed over back to back, so that they can meet in one
    // batch.
    ASSERT_TRUE(store.insertGameLater(gameOf(ana, 2, 8), admitsAll, answer(failed)));
    ASSERT_TRUE(store.insertGameLater(gameOf(ana, 4, 16), admitsAll, answer(stored)));
    EXPECT_TRUE(failed.get_future().get().second);
    auto [outcome, error] = stored.get_future().get();
    EXPECT_FALSE(error);
    EXPECT_TRUE(outcome.created);
    // 4 and 2 from the first batch and 16 now; with three games in the day all of them count.
    EXPECT_EQ(outcome.playerXp, 22);
    EXPECT_EQ(store.playerById(ana)->xp, 22);
}

// Two processes on one database: each keeps rendered lists of its own.
class PgTwoServices : public HttpTest {
  protected:
    // The base class starts the first server. The second gets the same options, and with them the
    // same database.
    void SetUp() override {
        HttpTest::SetUp();
        other = std::make_unique<TestServer>(options(), clock);
    }
    // The target is sent as written, without further encoding. A request that gets no response
    // becomes readable text, so a failed comparison shows what happened.
    static std::string postThrough(TestServer& s, const std::string& target) {
        httplib::Client c("127.0.0.1", s.port());
        c.set_url_encode(false);
        auto res = c.Post(target);
        return res ? res->body : "<no reply>";
    }
    static std::string readThrough(TestServer& s, std::int64_t player) {
        return postThrough(s, "/GameReadV03.php?GameType=4&idPlayer=" + std::to_string(player) +
                                  "&RP=1&Year=0&Month=0&idTournament=0");
    }
    static std::string findThrough(TestServer& s, const std::string& name,
                                   const std::string& pass) {
        return postThrough(s, "/PlayerFindV02.php?name=" + name + "&pass=" + pass);
    }
    std::unique_ptr<TestServer> other;
};

// Each round fills the other server's cache, stores a game through the first server and reads the
// list again, once for player 0 and once for Ana.
TEST_F(PgTwoServices, AGameStoredThroughOneShowsInTheListsTheOtherKeeps) {
    const std::int64_t ana = newPlayer("Ana", "a");
    ASSERT_NE(upload(uploadLine(finishedGame(4, ana, 1)), "a"), "-1");
    for (std::int64_t player : {std::int64_t(0), ana}) {
        const std::string before = readThrough(*other, player);
        EXPECT_EQ(readThrough(*other, player), before);  // now from its cache
        ColumnPlay better;
        better.tris = 25;
        // The local id must be new in each round, or the upload would be a repeat and change
        // nothing: 2 for player 0, then 3 for Ana, who is player 1.
        ASSERT_NE(upload(uploadLine(finishedGame(4, ana, 2 + player, better)), "a"), "-1");
        EXPECT_NE(readThrough(*other, player), before) << "player " << player;
        // A changed list could still be wrong; it must equal the one the first server gives.
        EXPECT_EQ(readThrough(*other, player), readGames(4, player));
    }
}

// Each process remembers verified passwords, but only under the stored hash.
TEST_F(PgTwoServices, APasswordChangedThroughOneEndsTheOldOneInTheOther) {
    const std::int64_t ana = newPlayer("Ana", "first");
    // Lets the other server verify and remember the old password first; without this the refusal
    // below would prove nothing about what it remembers.
    ASSERT_EQ(findThrough(*other, "Ana", "first").substr(0, 11), " 0000000001");
    ASSERT_EQ(post("/PlayerSetPassword.php?idPlayer=" + std::to_string(ana) +
                   "&Password=second&pass=first"),
              " 1");
    EXPECT_EQ(findThrough(*other, "Ana", "first"), " -1");
    EXPECT_EQ(findThrough(*other, "Ana", "second").substr(0, 11), " 0000000001");
}

// The other process knows the old password and checks an upload's proof without a hash:
// the stored hash, read in the upload's own transaction, ends it.
TEST_F(PgTwoServices, APasswordChangedThroughOneEndsTheOldOneForUploadsToTheOther) {
    const std::int64_t ana = newPlayer("Ana", "first");
    auto uploadThrough = [&](TestServer& s, int localId, const std::string& pass) {
        return postThrough(s, "/GameInsertLineV02.php?L00=" +
                                  uploadLine(finishedGame(4, ana, localId)) + "&pass=" + pass);
    };
    ASSERT_NE(uploadThrough(*other, 1, "first"), "-1");
    // By now the other server has verified the password, so this upload goes the way that the
    // change has to cut off.
    ASSERT_NE(uploadThrough(*other, 2, "first"), "-1");
    ASSERT_EQ(post("/PlayerSetPassword.php?idPlayer=" + std::to_string(ana) +
                   "&Password=second&pass=first"),
              " 1");
    EXPECT_EQ(uploadThrough(*other, 3, "first"), "-1");
    EXPECT_NE(uploadThrough(*other, 4, "second"), "-1");
    // Games 1, 2 and 4; the refused third is not in the list.
    EXPECT_EQ(readGames(4, ana).substr(0, 8), "0003<br>");
}

// Odd guesses go to the other server, even ones to the first. Of guesses 5 to 9 one server sees
// three and the other two, so five are reached only if the count is kept in common.
TEST_F(PgTwoServices, WrongPasswordsSentToBothCountTogether) {
    newPlayer("Ana", "secret");
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(findThrough(i % 2 ? *other : *server, "Ana", "guess" + std::to_string(i)), " -1");
    EXPECT_EQ(findThrough(*other, "Ana", "secret").substr(0, 11), " 0000000001")
        << "four mistakes cost nothing";
    for (int i = 5; i <= 9; ++i)
        ASSERT_EQ(findThrough(i % 2 ? *other : *server, "Ana", "guess" + std::to_string(i)), " -1");
    EXPECT_EQ(find("Ana", "secret"), " -1") << "the fifth, sent to the other, blocks here";
    EXPECT_EQ(findThrough(*other, "Ana", "secret"), " -1");
    // Moves the test's clock past the block instead of waiting.
    clock.advance(1);
    EXPECT_EQ(find("Ana", "secret").substr(0, 11), " 0000000001");
}

// A cluster of the test's own, so that stopping it disturbs no other test.
class PgOutage : public HttpTest {
  protected:
    // The cluster and its database must exist before the base class's SetUp, because options()
    // takes the address from the cluster.
    void SetUp() override {
        char pattern[] = "/tmp/zubrel-pgo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        cluster.emplace(pattern);
        pg::Connection(cluster->url("postgres")).execute("CREATE DATABASE zubrel");
        HttpTest::SetUp();
    }
    // Order matters. Frozen processes are woken first, since they could not react to a shutdown.
    // The server is then ended by hand: it belongs to the base class and would otherwise outlive
    // the cluster, a member of this one.
    void TearDown() override {
        if (frozen) freeze(SIGCONT);
        server.reset();
    }
    Options options() const override {
        Options o = HttpTest::options();
        o.database = cluster->url("zubrel");
        // Short, so that calls to the frozen database end well within the 5 seconds the test
        // allows.
        o.dbTimeout = 1;
        return o;
    }
    // The postmaster and every process it started.
    std::vector<pid_t> serverProcesses() const {
        // The file's first line is the postmaster's process id.
        std::ifstream pidFile(cluster->folder() / "data" / "postmaster.pid");
        pid_t postmaster = 0;
        pidFile >> postmaster;
        std::vector<pid_t> pids{postmaster};
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string pid, name, state;
            pid_t parent = 0;
            // A stat line begins like "812 (postgres) S 800": id, name, state, parent. Entries of
            // /proc that are not processes fail to open or parse and are passed over.
            if (stat >> pid >> name >> state >> parent && parent == postmaster)
                pids.push_back(std::stoi(pid));
        }
        return pids;
    }
    // Sends SIGSTOP or SIGCONT to the whole cluster and remembers which, so that TearDown can wake
    // it if a test ends early.
    void freeze(int signal) {
        for (pid_t pid : serverProcesses()) kill(pid, signal);
        frozen = signal == SIGSTOP;
    }
    // The reply and how long it took.
    std::pair<std::string, double> timed(const std::function<std::string()>& call) const {
        // Real elapsed time, independent of the clock the test sets for the servers.
        const auto start = std::chrono::steady_clock::now();
        std::string reply = call();
        return {reply,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    }
    // Empty until SetUp has made the folder name; it is built in place because a cluster cannot be
    // copied.
    std::optional<PgCluster> cluster;
    bool frozen = false;
};

// Takes the database away in two ways, expects each kind of request to be refused in time, and
// then checks that service and data are whole again.
TEST_F(PgOutage, RequestsFailWhileTheDatabaseIsAwayAndTheServiceRecoversOnItsOwn) {
    const std::int64_t ana = newPlayer("Ana", "secret");
    const std::string first = upload(uploadLine(finishedGame(4, ana, 1)), "secret");
    ASSERT_NE(first, "-1");

    struct Call {
        const char* what;
        std::function<std::string()> call;
        // The refusal as the game reads it: login and registration put a blank before the -1,
        // upload and list do not.
        std::string failure;
    } calls[] = {
        {"login", [&] { return find("Ana", "secret"); }, " -1"},
        {"upload", [&] { return upload(uploadLine(finishedGame(4, ana, 2)), "secret"); }, "-1"},
        {"list", [&] { return readGames(4, 0); }, "-1"},
        {"registration", [&] { return insertPlayer("Bob", "b"); }, " -1"},
    };
    // Restarted: the pool's connections are closed under it. Frozen: the database keeps its
    // sockets open and answers nothing, so only the service's own deadline ends a request.
    for (const char* outage : {"restart", "freeze"}) {
        if (std::string(outage) == "restart")
            cluster->stop();
        else
            freeze(SIGSTOP);
        for (const auto& c : calls) {
            auto [reply, seconds] = timed(c.call);
            EXPECT_EQ(reply, c.failure) << outage << ": " << c.what;
            EXPECT_LT(seconds, 5.0) << outage << ": " << c.what;
        }
        if (std::string(outage) == "restart")
            cluster->start();
        else
            freeze(SIGCONT);
        // The very first request afterwards must succeed, with no retry: connections broken or
        // given up during the outage may not reach a caller.
        EXPECT_EQ(find("Ana", "secret").substr(0, 11), " 0000000001") << "after the " << outage;
    }
    // Nothing refused during the outage was stored; what was acknowledged is there once.
    EXPECT_EQ(at(upload(uploadLine(finishedGame(4, ana, 1)), "secret"), 11, 10), at(first, 11, 10));
    // Refused in both outages, this game is now stored as a new one, and the list then holds
    // exactly two.
    const std::string second = upload(uploadLine(finishedGame(4, ana, 2)), "secret");
    ASSERT_NE(second, "-1");
    EXPECT_NE(at(second, 11, 10), at(first, 11, 10));
    EXPECT_EQ(readGames(4, 0).substr(0, 8), "0002<br>");
    // The name is still free after two refused registrations, and Bob becomes player 2.
    EXPECT_EQ(insertPlayer("Bob", "b"), " 2");
}

}  // namespace
}  // namespace zubrel::server::testing

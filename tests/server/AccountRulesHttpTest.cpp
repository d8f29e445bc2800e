// What the service refuses at registration and e-mail change, and how it slows down
// password guessing; over real HTTP.
#include <sqlite3.h>

#include <sstream>

#include "NewsAdmin.h"
#include "TestServer.h"

namespace zubrel::server::testing {
namespace {

using AccountRulesHttp = HttpTest;

TEST_F(AccountRulesHttp, NamesThatCannotBeSeenOrLookLikeAnotherAreRefused) {
    ASSERT_EQ(insertPlayer("Alice", "pw"), " 1");
    ASSERT_EQ(insertPlayer("Al ice", "pw"), " 2");
    ASSERT_EQ(insertPlayer("file", "pw"), " 3");

    struct Case {
        const char* what;
        std::string name;
        std::string password;
        const char* reply;
    } cases[] = {
        {"blanks only", "   ", "pw", " -1"},
        {"leading blank", " Bob", "pw", " -1"},
        {"ends in a no-break space", "Bob\u00A0", "pw", " -1"},
        {"the fill character", "alice%", "pw", " -1"},
        {"zero-width space", "Bo\u200Bb", "pw", " -1"},
        {"right-to-left override", "\u202EboB", "pw", " -1"},
        {"line separator", "Bo\u2028b", "pw", " -1"},
        {"private use", "Bob\uE000", "pw", " -1"},
        {"Hangul filler", "Bob\u3164", "pw", " -1"},
        {"the preview player", "ZubrelPreview", "pw", " -1"},
        {"the preview player, folded", "zubrelPREVIEW", "pw", " -1"},
        {"the preview player, full width", "\uFF3AubrelPreview", "pw", " -1"},
        {"password of blanks only", "Bob", "   ", " -1"},
        {"same letters, other case", "ALICE", "pw", " -2"},
        {"full-width letters", "\uFF21lice", "pw", " -2"},
        {"two blanks for one", "Al  ice", "pw", " -2"},
        {"a ligature", "\uFB01le", "pw", " -2"},
    };
    for (const Case& c : cases) EXPECT_EQ(insertPlayer(c.name, c.password), c.reply) << c.what;

    // Letters of any language, inner blanks and signs stay welcome; nothing above took a number.
    EXPECT_EQ(insertPlayer("Žiga Novak-Šef", "pw"), " 4");
    EXPECT_EQ(insertPlayer("Ana & Bor 2", "pw"), " 5");
    // Login still goes by the name as registered.
    EXPECT_EQ(find("Alice", "pw").substr(0, 11), " 0000000001");
    EXPECT_EQ(find("alice", "pw"), " -1");
}

TEST_F(AccountRulesHttp, SqlitePlayersFromBeforeTheRuleKeepTheirNamesAndTakeTheirFoldedForms) {
    ASSERT_EQ(insertPlayer("Alice", "one"), " 1");
    server->stop();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(options().database.c_str(), &db), SQLITE_OK);
    // Back to the schema before folded names, with a look-alike registered then.
    const char* downgrade =
        "DROP TABLE proof_failures; DROP INDEX players_by_name_key; "
        "ALTER TABLE players DROP COLUMN name_key; "
        "INSERT INTO players (name, password_hash, created, registered_at) "
        "SELECT 'ALICE', password_hash, created, registered_at FROM players WHERE id = 1; "
        "PRAGMA user_version = 4;";
    EXPECT_EQ(sqlite3_exec(db, downgrade, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    start();
    EXPECT_EQ(find("Alice", "one").substr(0, 11), " 0000000001");
    EXPECT_EQ(find("ALICE", "one").substr(0, 11), " 0000000002") << "both still log in";
    EXPECT_EQ(insertPlayer("alice", "x"), " -2");
    EXPECT_EQ(insertPlayer("Bob", "x"), " 3");
}

// Nobody registers the preview player's name; the operator makes the account.
TEST_F(AccountRulesHttp, TheOperatorGivesThePreviewPlayerItsPassword) {
    auto admin = [&](const std::string& input) {
        std::istringstream in(input);
        std::ostringstream out, err;
        int code = runAdmin({"--db", options().database, "preview-player"}, in, out, err, clock);
        return std::to_string(code) + " " + out.str() + err.str();
    };
    ASSERT_EQ(insertPlayer("ZubrelPreview", "mine"), " -1");
    EXPECT_EQ(admin("first look\n"), "0 preview player ZubrelPreview is player 1\n");
    EXPECT_EQ(find("ZubrelPreview", "first look").substr(0, 11), " 0000000001");
    EXPECT_EQ(admin("second\n"), "0 preview player ZubrelPreview is player 1; password set\n");
    EXPECT_EQ(find("ZubrelPreview", "first look"), " -1");
    EXPECT_EQ(find("ZubrelPreview", "second").substr(0, 11), " 0000000001");
    EXPECT_EQ(admin("").substr(0, 2), "2 ") << "no password given";
    EXPECT_EQ(admin("   \n").substr(0, 2), "2 ");
}

TEST_F(AccountRulesHttp, ARegistrationStampMustBeADayOfTheCalendar) {
    auto insert = [&](const std::string& name, const std::string& created) {
        return get("/PlayerInsertV01.php?name=" + name + "&pass=pw&created=" + created);
    };
    EXPECT_EQ(insert("Ana", "2026-2-31_10:0:0"), " -1");
    EXPECT_EQ(insert("Ana", "2023-2-29_10:0:0"), " -1");
    EXPECT_EQ(insert("Ana", "2026-4-31_10:0:0"), " -1");
    EXPECT_EQ(insert("Ana", "2024-2-29_10:0:0"), " 1");  // a leap day
    EXPECT_EQ(insert("Bob", "2026-12-31_23:59:59"), " 2");
}

TEST_F(AccountRulesHttp, AnEmailIsOnePlainAddressOrNothing) {
    std::int64_t id = newPlayer("Ana", "secret");
    auto setEmail = [&](const std::string& email) {
        return post("/PlayerSetEmail.php?idPlayer=" + std::to_string(id) +
                    "&Email=" + encode(email) + "&pass=secret");
    };
    const char* refused[] = {
        "a@x.org, victim@y.org",
        "a@x.org;victim@y.org",
        "Ana <a@x.org>",
        "a b@x.org",
        "a@x.org victim@y.org",
        "a@@x.org",
        "a@x",
        "@x.org",
        "a.@x.org",
        "a..b@x.org",
        "a@-x.org",
        "a%b@x.org",
        "\"a\"@x.org",
        "a@x..org",
    };
    for (const char* email : refused) EXPECT_EQ(setEmail(email), " -1") << email;
    EXPECT_EQ(find("Ana", "secret").substr(56, 1), "%") << "no address was kept";

    for (const char* email : {"ana.novak+zubrel@example.si", "žiga@pošta.si", "o'neil@x.co.uk"})
        EXPECT_EQ(setEmail(email), " 1") << email;
    // Blanks typed after the address are dropped.
    EXPECT_EQ(setEmail("ana@example.si  "), " 1");
    EXPECT_EQ(find("Ana", "secret").substr(56, 15), "ana@example.si%");
    EXPECT_EQ(setEmail(""), " 1") << "empty takes the address away";
}

// One address per test: every call of the test comes from 127.0.0.1.
class ThrottleHttp : public HttpTest {
  protected:
    void SetUp() override {
        HttpTest::SetUp();
        ana = newPlayer("Ana", "secret");
    }
    void guess(int times, const std::string& prefix = "guess") {
        for (int i = 0; i < times; ++i)
            ASSERT_EQ(find("Ana", prefix + std::to_string(++guesses)), " -1");
    }
    bool anaGetsIn() const { return find("Ana", "secret").substr(0, 11) == " 0000000001"; }
    std::int64_t ana = 0;
    int guesses = 0;
};

TEST_F(ThrottleHttp, AfterFiveWrongPasswordsThePlayerWaitsEverLongerThenGetsIn) {
    guess(4);
    EXPECT_TRUE(anaGetsIn()) << "four mistakes cost nothing";
    guess(5);  // the right password forgot the first four
    EXPECT_FALSE(anaGetsIn()) << "blocked for a second after the fifth";
    EXPECT_EQ(attributes(ana, "secret"), "-1") << "every proof is refused while blocked";
    clock.advance(1);
    guess(1);  // the sixth: two seconds
    clock.advance(1);
    EXPECT_FALSE(anaGetsIn());
    clock.advance(1);
    guess(1);  // the seventh: four seconds
    clock.advance(3);
    EXPECT_FALSE(anaGetsIn());
    clock.advance(1);
    EXPECT_TRUE(anaGetsIn()) << "the owner gets in once the block is over";
    guess(4);
    EXPECT_TRUE(anaGetsIn()) << "and that forgot the failures";
}

TEST_F(ThrottleHttp, TheBlockIsKeptInTheDatabaseAndHasACeiling) {
    guess(5);
    for (int i = 0; i < 30; ++i) {
        clock.advance(301);
        guess(1);
    }
    restart();  // another process sees the same block
    EXPECT_FALSE(anaGetsIn());
    clock.advance(299);
    EXPECT_FALSE(anaGetsIn());
    clock.advance(1);
    EXPECT_TRUE(anaGetsIn()) << "five minutes at most";
}

TEST_F(ThrottleHttp, OneWrongPasswordSentAgainAndAgainCountsOnce) {
    // What a game does with forty waiting games after the password changed elsewhere.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(attributes(ana, "old password"), "-1");
    EXPECT_TRUE(anaGetsIn());
}

TEST_F(ThrottleHttp, AnAddressThatGuessesAtManyPlayersIsSlowedDown) {
    std::int64_t bob = newPlayer("Bob", "bobs");
    for (int i = 0; i < 19; ++i) ASSERT_EQ(find("nobody" + std::to_string(i), "x"), " -1");
    EXPECT_TRUE(anaGetsIn()) << "nineteen mistakes from one address cost nothing";
    ASSERT_EQ(find("Bob", "wrong"), " -1");  // the twentieth
    EXPECT_EQ(attributes(bob, "bobs"), "-1") << "the address is blocked for every player";
    clock.advance(1);
    EXPECT_NE(attributes(bob, "bobs"), "-1") << "and lets them in a second later";
}

TEST_F(ThrottleHttp, BehindAProxyTheAddressIsNotCounted) {
    server->stop();
    Options o = options();
    o.failuresPerAddress = 0;  // every client has the proxy's address
    server = std::make_unique<TestServer>(o, clock);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(find("nobody" + std::to_string(i), "x"), " -1");
    EXPECT_TRUE(anaGetsIn());
    guess(5);
    EXPECT_FALSE(anaGetsIn()) << "the player is still counted";
}

}  // namespace
}  // namespace zubrel::server::testing

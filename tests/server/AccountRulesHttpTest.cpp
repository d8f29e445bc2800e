// What the service refuses at registration and e-mail change, and how it slows down
// password guessing; over real HTTP.
#include <sqlite3.h>

#include <sstream>

#include "TestServer.h"
#include "admin/NewsAdmin.h"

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

// The owner's devices and strangers, each on an address of its own.
class LockOutHttp : public HttpTest {
  protected:
    static std::string source(int host) { return "127.0.0." + std::to_string(host); }
    std::string findFrom(const std::string& from, const std::string& name, const std::string& pass,
                         const std::string& device = "") const {
        return sendFrom(from, "/PlayerFindV02.php?name=" + encode(name) + "&pass=" + encode(pass) +
                                  (device.empty() ? "" : "&device=" + device));
    }
    bool getsIn(const std::string& name, const std::string& from,
                const std::string& device = "") const {
        const std::string reply = findFrom(from, name, "secret", device);
        return reply.size() > 11 && reply[0] == ' ' && reply[1] != '-';
    }
    // Wrong passwords from fifty addresses, one each; every one is refused.
    void strangersGuess(const std::string& name) {
        for (int host = 10; host < 60; ++host)
            ASSERT_EQ(findFrom(source(host), name, "guess" + std::to_string(++guesses)), " -1");
    }
    int guesses = 0;
};

const std::string kToken = "k3Jd9-xQ2_mZ7pLw0VbN4tRy8sHc6aEf";

TEST_F(LockOutHttp, StrangersDoNotLockTheOwnerOutOfADeviceThatLoggedInBefore) {
    struct Case {
        const char* device;
        std::string token;
    } cases[] = {{"its address", ""}, {"its device token", kToken}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const std::string name = std::string("Owner of ") + c.device;
        newPlayer(name, "secret");
        ASSERT_TRUE(getsIn(name, source(2), c.token));
        strangersGuess(name);
        EXPECT_TRUE(getsIn(name, source(2), c.token)) << "the owner's device gets in";
        EXPECT_FALSE(getsIn(name, source(3))) << "a device never seen is blocked";
        // One guess every five minutes keeps the block, and does not reach the owner.
        for (int i = 0; i < 3; ++i) {
            clock.advance(300);
            ASSERT_EQ(findFrom(source(10 + i), name, "again" + std::to_string(i)), " -1");
            EXPECT_TRUE(getsIn(name, source(2), c.token));
            EXPECT_FALSE(getsIn(name, source(3)));
        }
    }
    // A device is known for 90 days after its last login.
    clock.advance(91 * 24 * 60 * 60);
    strangersGuess("Owner of its address");
    EXPECT_FALSE(getsIn("Owner of its address", source(2)));
}

TEST_F(LockOutHttp, AKnownDeviceCountsItsOwnMistakes) {
    newPlayer("Ana", "secret");
    ASSERT_TRUE(getsIn("Ana", source(2), kToken));
    ASSERT_TRUE(getsIn("Ana", source(4)));
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(findFrom(source(2), "Ana", "typo" + std::to_string(i), kToken), " -1");
    EXPECT_FALSE(getsIn("Ana", source(2), kToken)) << "blocked after its fifth";
    EXPECT_TRUE(getsIn("Ana", source(4))) << "the owner's other device is not";
    clock.advance(1);
    EXPECT_TRUE(getsIn("Ana", source(2), kToken));
}

// Players share a router's address with strangers: the token the game keeps is the owner's
// alone, wherever it comes from.
TEST_F(LockOutHttp, ADeviceTokenOutlastsStrangersBehindTheSameAddress) {
    newPlayer("Ana", "secret");
    ASSERT_TRUE(getsIn("Ana", source(2), kToken));
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(findFrom(source(2), "Ana", "guess" + std::to_string(i)), " -1");
    strangersGuess("Ana");
    EXPECT_FALSE(getsIn("Ana", source(2))) << "the shared address is blocked";
    EXPECT_TRUE(getsIn("Ana", source(2), kToken));
    EXPECT_TRUE(getsIn("Ana", source(5), kToken)) << "from another network too";
    EXPECT_FALSE(getsIn("Ana", source(5), "an-unknown-token-of-some-length"));
}

TEST_F(LockOutHttp, AMailedOneTimePasswordGetsInThroughAnyBlock) {
    const std::int64_t ana = newPlayer("Ana", "secret");
    ASSERT_EQ(post("/PlayerSetEmail.php?idPlayer=" + std::to_string(ana) +
                   "&Email=ana%40example.si&pass=secret"),
              " 1");
    strangersGuess("Ana");
    // A new device, on an address that strangers blocked too.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(findFrom(source(3), "nobody" + std::to_string(i), "x"), " -1");
    ASSERT_FALSE(getsIn("Ana", source(3)));
    ASSERT_EQ(sendFrom(source(3),
                       "/MailForgotPassword.php?name=Ana&Email=ana%40example.si"
                       "&language=EN"),
              " 1");
    std::string mail;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "outbox")) {
        std::ifstream in(entry.path());
        mail.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto start = mail.find("\r\n\r\n    ", mail.find("one-time password:")) + 8;
    const std::string oneTime = mail.substr(start, 12);
    ASSERT_EQ(oneTime.find_first_of(" \r\n"), std::string::npos) << mail;
    EXPECT_EQ(findFrom(source(3), "Ana", "abcdefghjkmn"), " -1") << "a wrong one is not";
    EXPECT_EQ(findFrom(source(3), "Ana", oneTime).substr(0, 11), " 0000000001");
    EXPECT_EQ(attributes(ana, oneTime).substr(0, 10), "0000000001") << "it is the password now";
}

TEST_F(LockOutHttp, OneAddressRegistersTenPlayersAnHour) {
    auto registerFrom = [&](int host, const std::string& name) {
        return sendFrom(source(host),
                        "/PlayerInsertV01.php?name=" + name + "&pass=pw&created=2024-3-5_9:7:3",
                        "GET");
    };
    ASSERT_EQ(registerFrom(3, "Taken"), " 1");
    EXPECT_EQ(registerFrom(2, "Taken"), " -2") << "a name taken costs nothing";
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(registerFrom(2, "P" + std::to_string(i)), " " + std::to_string(i + 2));
    EXPECT_EQ(registerFrom(2, "Eleventh"), " -1");
    EXPECT_EQ(registerFrom(4, "Elsewhere"), " 12") << "another address is not limited";
    clock.advance(359);
    EXPECT_EQ(registerFrom(2, "Eleventh"), " -1");
    clock.advance(1);
    EXPECT_EQ(registerFrom(2, "Eleventh"), " 13") << "one more every six minutes";
    EXPECT_EQ(registerFrom(2, "Twelfth"), " -1");

    server->stop();
    Options o = options();
    o.registrationsPerAddress = 0;  // behind a proxy, which keeps the limit
    server = std::make_unique<TestServer>(o, clock);
    for (int i = 0; i < 20; ++i) ASSERT_NE(registerFrom(2, "Q" + std::to_string(i)), " -1");
}

}  // namespace
}  // namespace zubrel::server::testing

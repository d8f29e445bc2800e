#include <fstream>
#include <latch>
#include <thread>

#include "TestServer.h"
#include "store/OpenStore.h"

namespace zubrel::server::testing {
namespace {

// The uploads a game sends at once with a proof the service has not seen yet: one argon2
// hash for all of them, right or wrong, however they overlap.
TEST(AccountsProofs, OneProofSentManyTimesAtOnceIsHashedOnce) {
    struct CountingHasher final : PasswordHasher {
        using PasswordHasher::PasswordHasher;
        bool verify(const std::string& stored, std::string_view password) const override {
            ++calls;
            // Long enough for the other requests to come while it runs.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return PasswordHasher::verify(stored, password);
        }
        mutable std::atomic<int> calls{0};
    };
    TempFolder folder;
    TestDatabase database(folder.path());
    auto store = openStore(database.name(), 4);
    ManualClock clock;
    CountingHasher hasher(kTestCost);
    ProofCache cache(clock);
    OutboxMailer mailer(folder.path() / "outbox");
    Accounts accounts(*store, hasher, cache, mailer, clock, {});
    const auto ana = accounts.registerPlayer("Ana", "secret", "2024-03-05 09:07:03").playerId;
    for (const char* proof : {"secret", "wrong"}) {
        hasher.calls = 0;
        std::vector<std::thread> uploads;
        std::atomic<int> proven{0};
        std::latch start(8);
        for (int i = 0; i < 8; ++i)
            uploads.emplace_back([&] {
                start.arrive_and_wait();
                if (accounts.checkProof(ana, proof)) ++proven;
            });
        for (auto& t : uploads) t.join();
        EXPECT_EQ(hasher.calls, 1) << proof;
        EXPECT_EQ(proven, std::string(proof) == "secret" ? 8 : 0) << proof;
    }
}

using AccountsHttp = HttpTest;

TEST_F(AccountsHttp, RegisterGivesNumbersAndRefusesATakenName) {
    EXPECT_EQ(insertPlayer("Ana", "pw1"), " 1");
    EXPECT_EQ(insertPlayer("Bob", "pw2"), " 2");
    EXPECT_EQ(insertPlayer("Ana", "other"), " -2");
    // The game strips trailing blanks before it registers; the stored name is the same.
    EXPECT_EQ(insertPlayer("Ana  ", "other"), " -2");

    struct Case {
        const char* what;
        std::string target;
    } refused[] = {
        {"no created", "/PlayerInsertV01.php?name=Cid&pass=x"},
        {"created not a date", "/PlayerInsertV01.php?name=Cid&pass=x&created=yesterday"},
        {"month 13", "/PlayerInsertV01.php?name=Cid&pass=x&created=2024-13-5_9:7:3"},
        {"empty name", "/PlayerInsertV01.php?name=&pass=x&created=2024-3-5_9:7:3"},
        {"empty password", "/PlayerInsertV01.php?name=Cid&pass=&created=2024-3-5_9:7:3"},
        {"name too long",
         "/PlayerInsertV01.php?name=" + std::string(31, 'a') + "&pass=x&created=2024-3-5_9:7:3"},
        {"name with a line end",
         "/PlayerInsertV01.php?name=a%3Cbr%3Eb&pass=x&created=2024-3-5_9:7:3"},
        {"name not UTF-8", "/PlayerInsertV01.php?name=%C3&pass=x&created=2024-3-5_9:7:3"},
        {"name twice", "/PlayerInsertV01.php?name=Cid&name=Dan&pass=x&created=2024-3-5_9:7:3"},
    };
    for (const auto& c : refused) EXPECT_EQ(get(c.target), " -1") << c.what;
    EXPECT_EQ(insertPlayer("Cid", "x"), " 3");  // nothing above took a number
}

TEST_F(AccountsHttp, FindReplyCarriesNumberExperienceAndEmailAtTheirPositions) {
    std::int64_t id = newPlayer("Ana", "secret");
    ASSERT_EQ(post("/PlayerSetEmail.php?idPlayer=" + std::to_string(id) +
                   "&Email=ana%40example.si&pass=secret"),
              " 1");
    std::string reply = find("Ana", "secret");
    ASSERT_EQ(reply.substr(0, 1), " ");
    std::string line = reply.substr(1);  // the game removes the first blank
    EXPECT_EQ(line.size(), 115u + 4u);
    EXPECT_EQ(at(line, 1, 10), "0000000001");
    EXPECT_EQ(at(line, 12, 10), "0000000000");  // XP
    EXPECT_EQ(at(line, 23, 10), "0000000000");  // level
    EXPECT_EQ(at(line, 34, 10), "0000000000");  // XP over the level
    EXPECT_EQ(at(line, 45, 10), "0000000010");  // XP from level 0 to 1
    EXPECT_EQ(at(line, 56, 60), "ana@example.si" + std::string(46, '%'));
    EXPECT_EQ(line.substr(115), "<br>");

    EXPECT_EQ(find("Ana", "Secret"), " -1");
    EXPECT_EQ(find("Nobody", "secret"), " -1");
    EXPECT_EQ(find("Ana", ""), " -1");
    // The game sends the typed name and password, trailing blanks and all.
    EXPECT_EQ(find("Ana ", "secret  ").substr(0, 11), " 0000000001");
}

TEST_F(AccountsHttp, TypedTextArrivesUnchanged) {
    const std::string name = "A & B 100+ Žiga";
    const std::string email = "a&b+c.ž@x.si";
    std::int64_t id = newPlayer(name, "p&ss %w ord");
    ASSERT_EQ(post("/PlayerSetEmail.php?idPlayer=" + std::to_string(id) +
                   "&Email=" + encode(email) + "&pass=" + encode("p&ss %w ord")),
              " 1");
    std::string reply = find(name, "p&ss %w ord");
    ASSERT_EQ(reply.substr(0, 11), " 0000000001");
    // 12 code points of e-mail in 13 bytes, then "%" up to 60 characters.
    EXPECT_EQ(reply.substr(56), email + std::string(60 - 12, '%') + "<br>");
    EXPECT_EQ(insertPlayer(name, "x"), " -2");
}

TEST_F(AccountsHttp, AttributesCarryOnlyTheAskingPlayerAndNeverAPassword) {
    newPlayer("Other", "zzz");
    std::int64_t id = newPlayer("Ana", "secret");
    std::string reply = attributes(id, "secret");
    ASSERT_EQ(reply.substr(0, 14), "0000000001<br>");
    std::string line = reply.substr(14);
    EXPECT_EQ(line.size(), 136u + 4u);
    EXPECT_EQ(at(line, 1, 10), "0000000002");
    EXPECT_EQ(at(line, 12, 10), "0000000000");
    EXPECT_EQ(at(line, 23, 10), "0000000000");
    EXPECT_EQ(at(line, 34, 10), "0000000000");
    EXPECT_EQ(at(line, 45, 10), "0000000010");
    EXPECT_EQ(at(line, 56, 20), std::string(20, '%'));
    EXPECT_EQ(at(line, 77, 60), std::string(60, '%'));
    EXPECT_EQ(line.substr(136), "<br>");

    EXPECT_EQ(attributes(id, "wrong"), "-1");
    EXPECT_EQ(attributes(id, ""), "-1");
    EXPECT_EQ(attributes(1, "secret"), "-1");  // someone else's number
    EXPECT_EQ(attributes(99, "secret"), "-1");
    EXPECT_EQ(post("/PlayerAttributesReadV01.php?idPlayer=x&pass=secret"), "-1");
}

TEST_F(AccountsHttp, EmailAndPasswordChangesNeedTheProof) {
    std::int64_t id = newPlayer("Ana", "old");
    std::string player = "idPlayer=" + std::to_string(id);
    EXPECT_EQ(post("/PlayerSetEmail.php?" + player + "&Email=a%40b.si&pass=bad"), " -1");
    EXPECT_EQ(
        post("/PlayerSetEmail.php?" + player + "&Email=" + std::string(61, 'e') + "&pass=old"),
        " -1");
    EXPECT_EQ(at(find("Ana", "old"), 57, 1), "%");  // still no address

    EXPECT_EQ(post("/PlayerSetPassword.php?" + player + "&Password=new&pass=bad"), " -1");
    EXPECT_EQ(post("/PlayerSetPassword.php?" + player + "&Password=&pass=old"), " -1");
    EXPECT_EQ(attributes(id, "old").substr(0, 10), "0000000001");  // verified, so cached

    EXPECT_EQ(post("/PlayerSetPassword.php?" + player + "&Password=new&pass=old"), " 1");
    // The cached proof of the old password must not outlive the change.
    EXPECT_EQ(attributes(id, "old"), "-1");
    EXPECT_EQ(find("Ana", "old"), " -1");
    EXPECT_EQ(attributes(id, "new").substr(0, 10), "0000000001");

    EXPECT_EQ(post("/PlayerSetEmail.php?" + player + "&Email=&pass=new"), " 1");  // may clear
}

class ForgotPassword : public HttpTest {
  protected:
    void SetUp() override {
        HttpTest::SetUp();
        id = newPlayer("Ana", "old");
        ASSERT_EQ(post("/PlayerSetEmail.php?idPlayer=" + std::to_string(id) +
                       "&Email=Ana%40Example.si&pass=old"),
                  " 1");
    }
    std::string ask(const std::string& name, const std::string& email,
                    const std::string& language = "EN") {
        return post("/MailForgotPassword.php?name=" + encode(name) + "&Email=" + encode(email) +
                    "&language=" + language);
    }
    std::vector<std::string> mails() const {
        std::vector<std::string> out;
        auto dir = folder.path() / "outbox";
        if (!std::filesystem::exists(dir)) return out;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path());
            out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return out;
    }
    // The one-time password from a mail: the indented line.
    static std::string passwordIn(const std::string& mail) {
        auto start = mail.find("\r\n\r\n    ");
        start = mail.find("    ", start) + 4;
        return mail.substr(start, mail.find("\r\n", start) - start);
    }
    std::int64_t id = 0;
};

TEST_F(ForgotPassword, NothingIsMailedWhenNameAndAddressDoNotMatch) {
    EXPECT_EQ(ask("Ana", "other@example.si"), " -1");
    EXPECT_EQ(ask("Nobody", "ana@example.si"), " -1");
    EXPECT_EQ(post("/MailForgotPassword.php?name=Ana&Email=ana%40example.si"), " -1");
    EXPECT_TRUE(mails().empty());
}

TEST_F(ForgotPassword, OneTimePasswordWorksBesideTheOldAndBecomesThePassword) {
    EXPECT_EQ(ask("Ana ", "ana@example.si ", "SL"), " 1");
    auto sent = mails();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("To: Ana@Example.si\r\n"), std::string::npos);
    EXPECT_NE(sent[0].find("Subject: Zubrel: enkratno geslo"), std::string::npos);
    std::string oneTime = passwordIn(sent[0]);
    ASSERT_EQ(oneTime.size(), 12u) << sent[0];

    // Asking does not lock the player out.
    EXPECT_EQ(attributes(id, "old").substr(0, 10), "0000000001");
    // A second request inside the quiet time mails nothing new.
    EXPECT_EQ(ask("Ana", "ana@example.si"), " 1");
    EXPECT_EQ(mails().size(), 1u);

    EXPECT_EQ(find("Ana", oneTime).substr(0, 11), " 0000000001");
    EXPECT_EQ(find("Ana", "old"), " -1");
    EXPECT_EQ(attributes(id, oneTime).substr(0, 10), "0000000001");
}

TEST_F(ForgotPassword, OneTimePasswordLapsesAfterADay) {
    clock.advance(20 * 60);
    EXPECT_EQ(ask("Ana", "ana@example.si"), " 1");
    auto sent = mails();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("Subject: Zubrel: your one-time password"), std::string::npos);
    clock.advance(24 * 60 * 60 + 1);
    EXPECT_EQ(find("Ana", passwordIn(sent[0])), " -1");
    EXPECT_EQ(find("Ana", "old").substr(0, 11), " 0000000001");
    // After the quiet time a new request mails again.
    EXPECT_EQ(ask("Ana", "ana@example.si"), " 1");
    EXPECT_EQ(mails().size(), 2u);
}

// A reply that tells whether a name and address belong together is counted like a wrong
// password, per player and per address.
using ForgotPasswordHttp = ForgotPassword;

TEST_F(ForgotPasswordHttp, GuessingAddressesFromOneAddressIsSlowedDown) {
    auto askFrom = [&](const std::string& from, const std::string& name, const std::string& email) {
        return sendFrom(from, "/MailForgotPassword.php?name=" + encode(name) +
                                  "&Email=" + encode(email) + "&language=EN");
    };
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(askFrom("127.0.0.2", "Player" + std::to_string(i), "p@example.si"), " -1");
    EXPECT_EQ(askFrom("127.0.0.2", "Ana", "ana@example.si"), " -1") << "blocked: not compared";
    EXPECT_TRUE(mails().empty());
    clock.advance(1);
    EXPECT_EQ(askFrom("127.0.0.2", "Ana", "ana@example.si"), " 1");
    EXPECT_EQ(mails().size(), 1u);
}

TEST_F(ForgotPasswordHttp, GuessingOnePlayersAddressFromManyAddressesIsSlowedDown) {
    auto askFrom = [&](const std::string& from, const std::string& email) {
        return sendFrom(from,
                        "/MailForgotPassword.php?name=Ana&Email=" + encode(email) + "&language=EN");
    };
    for (int host = 10; host < 15; ++host)
        ASSERT_EQ(askFrom("127.0.0." + std::to_string(host), "guess@example.si"), " -1");
    EXPECT_EQ(askFrom("127.0.0.3", "ana@example.si"), " -1") << "a stranger learns nothing";
    EXPECT_TRUE(mails().empty());
    // The owner asks from the device that set the address (127.0.0.1, with its password).
    EXPECT_EQ(ask("Ana", "ana@example.si"), " 1");
    EXPECT_EQ(mails().size(), 1u);
}

}  // namespace
}  // namespace zubrel::server::testing

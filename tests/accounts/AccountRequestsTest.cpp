// The account maintenance requests, their replies and the attributes read.
#include <gtest/gtest.h>

#include "net/AccountRequests.h"
#include "net/PlayerAttributesRead.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

const std::string kBase = "https://z.test/";

// One attributes line as the service writes it: numbers zero-filled to ten, a password field
// of twenty and an e-mail field of sixty, both filled with "%".
std::string line(int zpn, int xp, int level, int over, int next, const std::string& password,
                 const std::string& email) {
    char nums[80];
    std::snprintf(nums, sizeof nums, "%010d %010d %010d %010d %010d ", zpn, xp, level, over, next);
    auto fill = [](std::string s, std::size_t n) {
        std::size_t chars = 0;
        for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
        return s + std::string(n - chars, '%');
    };
    return nums + fill(password, 20) + " " + fill(email, 60) + "<br>";
}

std::string reply(const std::vector<std::string>& lines, int count = -1) {
    char head[16];
    std::snprintf(head, sizeof head, "%010d", count < 0 ? static_cast<int>(lines.size()) : count);
    std::string s = std::string(head) + "<br>";
    for (const auto& l : lines) s += l;
    return s;
}

TEST(AccountRequests, UrlsCarryTheirKeysInOrderWithTypedTextsEncoded) {
    struct Case {
        std::string url, expected;
    } cases[] = {
        {playerAttributesReadUrl(kBase, 345, "pa ss&1"),
         kBase + "PlayerAttributesReadV01.php?idPlayer=345&pass=pa%20ss%261"},
        {playerAttributesReadUrl(kBase, -1, ""),
         kBase + "PlayerAttributesReadV01.php?idPlayer=-1&pass="},
        {playerSetEmailUrl(kBase, 345, "ana+z@example.org", "pw"),
         kBase + "PlayerSetEmail.php?idPlayer=345&Email=ana%2Bz%40example.org&pass=pw"},
        {playerSetEmailUrl(kBase, 345, "", "pw"),
         kBase + "PlayerSetEmail.php?idPlayer=345&Email=&pass=pw"},
        {playerSetPasswordUrl(kBase, 7, "novo=geslo", "staro"),
         kBase + "PlayerSetPassword.php?idPlayer=7&Password=novo%3Dgeslo&pass=staro"},
        {mailForgotPasswordUrl(kBase, "Ana Žagar  ", " ana@example.org ", "SL"),
         kBase +
             "MailForgotPassword.php?name=Ana%20%C5%BDagar&Email=%20ana%40example.org&language=SL"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.url, c.expected);
}

TEST(AccountRequests, ChangeIsDoneOnlyForAReadableAnswerOtherThanMinusOne) {
    const struct {
        const char* body;
        bool done;
    } cases[] = {
        {" 1", true},       {"1", true},
        {" 1<br>", true},   {" 0000000001", true},
        {" -1", false},     {"-1", false},
        {" -1<br>", false}, {"", false},
        {" ", false},       {"<html>502</html>", false},
        {" 1x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accountChangeDone(c.body), c.done) << "'" << c.body << "'";
}

TEST(AttributesReply, ReadsEveryCountedWholeLine) {
    const std::string body = reply({line(345, 1130, 10, 130, 210, "", "ana@example.org"),
                                    line(12, 5, 0, 5, 10, "skrivnost", "bor@example.org")});
    const auto rows = readPlayerAttributes(body);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].zpn, 345);
    EXPECT_EQ(rows[0].xp, 1130);
    EXPECT_EQ(rows[0].level, 10);
    EXPECT_EQ(rows[0].xpOver, 130);
    EXPECT_EQ(rows[0].diffNext, 210);
    EXPECT_EQ(rows[0].password, "");
    EXPECT_EQ(rows[0].email, "ana@example.org");
    EXPECT_EQ(rows[1].password, "skrivnost");
    // A field made only of filling is an empty address; letters beyond ASCII keep later
    // fields in place.
    const auto empty = readPlayerAttributes(reply({line(9, 1, 0, 1, 10, "", "")}));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].email, "");
    const auto wide = readPlayerAttributes(reply({line(9, 1, 0, 1, 10, "žžž", "čšž@example.org")}));
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].password, "žžž");
    EXPECT_EQ(wide[0].email, "čšž@example.org");
}

TEST(AttributesReply, DamagedRepliesGiveOnlyTheirSoundLines) {
    const std::string good = line(345, 1130, 10, 130, 210, "", "ana@example.org");
    std::string letters = good;
    letters[15] = 'x';
    const struct {
        std::string body;
        std::size_t rows;
    } cases[] = {
        {"-1", 0},
        {"", 0},
        {"<html>Bad gateway</html>", 0},
        {reply({good, good}, 1), 1},                // the count limits the lines
        {reply({good}, 3), 1},                      // more announced than sent
        {reply({good.substr(0, 80) + "<br>"}), 0},  // cut short
        {reply({letters, good}), 1},                // a number with a letter
        {reply({good}).substr(0, 100), 0},          // no end mark: not a line
        {"1<br>" + good, 1},                        // a count shorter than its field
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readPlayerAttributes(c.body).size(), c.rows) << c.body;
    }
}

struct Attributes : ::testing::Test {
    TestApp t;
    void SetUp() override {
        PlayerState& p = t.app.player;
        p.PasswordsForThisRunTold = 1;
        p.PlayerZPN = 345;
        p.PlayerName = "Ana";
        p.PlayerPassword = "mine";
        p.PlayerEmail = "old@example.org";
        p.PlayersOther[0] = {12, 1, 0, 0, 0, 0, "Bor", "bors", "bor@old.org"};
        p.PlayersOther[1] = {99, 2, 0, 0, 0, 0, "Cene", "cenes", "cene@old.org"};
        p.PlayersOther[2] = {13, 3, 0, 0, 0, 0, "Dana", "danas", "dana@old.org"};
    }
};

TEST_F(Attributes, UpdateExactlyTheNamedPlayersAndWriteTheSettingsOnce) {
    t.network.set(true);
    net::requestPlayerAttributes(t.app);
    ASSERT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(t.http.requests()[0].method, "POST");
    EXPECT_EQ(t.http.requests()[0].url,
              t.app.net.ServerDBName + "PlayerAttributesReadV01.php?idPlayer=345&pass=mine");
    const int id = t.app.net.DBPlayerAttributesRead;
    const std::string body =
        reply({line(345, 1130, 10, 130, 210, "", "ana@example.org"),
               line(12, 40, 2, 0, 50, "newbor", "bor@new.org"),
               line(500, 1, 1, 1, 1, "", "stranger@x.org"), line(13, 7, 0, 7, 10, "", "")});
    const int writes = t.files.writes();
    // Another request's reply and a failed transfer change nothing; the game asked of
    // itself, so it says nothing either.
    net::receivePlayerAttributes(t.app, {id + 1, 0, body});
    net::receivePlayerAttributes(t.app, {id, -1, "", HttpFailure::Unreachable});
    EXPECT_EQ(t.app.player.PlayerXP, 0);
    EXPECT_FALSE(t.dialogs.open());
    EXPECT_EQ(t.files.writes(), writes);

    net::receivePlayerAttributes(t.app, {id, 0, body});
    const PlayerState& p = t.app.player;
    EXPECT_EQ(t.files.writes(), writes + 1);
    EXPECT_EQ(p.PlayerXP, 1130);
    EXPECT_EQ(p.PlayerLevel, 10);
    EXPECT_EQ(p.PlayerXPOver, 130);
    EXPECT_EQ(p.PlayerDiffNext, 210);
    EXPECT_EQ(p.PlayerPassword, "mine");  // the service sends filling: ours stays
    EXPECT_EQ(p.PlayerEmail, "ana@example.org");
    EXPECT_EQ(p.PlayersOther[0].PlayersOtherXP, 40);
    EXPECT_EQ(p.PlayersOther[0].PlayersOtherLevel, 2);
    EXPECT_EQ(p.PlayersOther[0].PlayersOtherDiffNext, 50);
    EXPECT_EQ(p.PlayersOther[0].PlayersOtherPassword, "newbor");
    EXPECT_EQ(p.PlayersOther[0].PlayersOtherEmail, "bor@new.org");
    EXPECT_EQ(p.PlayersOther[1].PlayersOtherEmail, "cene@old.org");  // not in the reply
    EXPECT_EQ(p.PlayersOther[1].PlayersOtherPassword, "cenes");
    EXPECT_EQ(p.PlayersOther[2].PlayersOtherXP, 7);
    EXPECT_EQ(p.PlayersOther[2].PlayersOtherEmail, "");
    EXPECT_EQ(p.PlayersOther[2].PlayersOtherPassword, "danas");
    EXPECT_EQ(p.PlayersOther[3].PlayersOtherEmail, "");  // the stranger took no empty place
    const std::string saved = *t.files.read("Zubrel.sav");
    EXPECT_NE(saved.find("SavedPlayerXP=\"1130\""), std::string::npos);
    EXPECT_EQ(saved.find("mine"), std::string::npos);  // passwords stay out of the file
}

TEST_F(Attributes, ALineForNumberZeroFillsNoEmptyPlace) {
    net::takePlayerAttributes(t.app, reply({line(0, 50, 3, 0, 70, "", "x@y.z")}));
    for (const OtherPlayer& o : t.app.player.PlayersOther) EXPECT_NE(o.PlayersOtherEmail, "x@y.z");
}

TEST_F(Attributes, NoNetworkSendsNothing) {
    net::requestPlayerAttributes(t.app);
    EXPECT_TRUE(t.http.requests().empty());
    EXPECT_EQ(t.app.net.DBPlayerAttributesRead, -1);
}

}  // namespace
}  // namespace zubrel::test

// A password the device lost, or one the service refuses, is asked for once per upload
// pass; the games wait for it and go after a good login.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "platform/Keys.h"

namespace zubrel {
namespace {

using test::TestApp;

const std::string kFoundAna =
    " 0000000007 0000000130 0000000003 0000000040 0000000070 "
    "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%<br>";
const std::string kAttributesOfAna =
    "0000000001<br>0000000007 0000000000 0000000000 0000000000 0000000010 "
    "%%%%%%%%%%%%%%%%%%%% %<br>";
const std::string kNeedPassword = "Password needed for ";
const std::string kWhatToDo = "#Log in again to send the waiting games";

class LostPassword : public ::testing::Test {
  protected:
    LostPassword() { t.network.set(true); }

    // Starts on a file whose players are given as "[RPn]" sections and whose type-1 list
    // holds one game per player number and name given.
    void startWith(const std::string& players,
                   const std::vector<std::pair<int, std::string>>& games) {
        std::string file = "[R0]\nSavedZPN=7\nSavedPlayerName=Ana\nSavedNumberRusults1=" +
                           std::to_string(games.size()) + "\nSavedNumberRusults4=0\n" + players;
        for (std::size_t i = 0; i < games.size(); ++i) {
            file += "[R1" + std::to_string(i) + "]\nID=" + std::to_string(i + 1) +
                    "\nGameType=1\nPlayerZPN=" + std::to_string(games[i].first) +
                    "\nName=" + games[i].second + "\nResult=250\nYear=2026\nMonth=3\nDay=1\n";
        }
        t.files.write("Zubrel.sav", file);
        t.start();
    }
    std::vector<FakeHttp::Request> sentSince(std::size_t from) const {
        const auto& all = t.http.requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }
    std::size_t uploadsWith(std::size_t from, const std::string& proof) const {
        std::size_t n = 0;
        for (const auto& rq : sentSince(from)) {
            // The proof ends the query, or stands before the device token.
            const std::string pass = "&pass=" + proof;
            n += rq.url.find("GameInsertLineV02.php") != std::string::npos &&
                 (rq.url.ends_with(pass) || rq.url.find(pass + "&device=") != std::string::npos);
        }
        return n;
    }
    // The notices waiting in front of the next prompt, closed one by one.
    std::vector<std::string> notices() {
        std::vector<std::string> out;
        while (t.dialogs.open() && t.dialogs.kind() == DialogKind::Message) {
            out.push_back(t.dialogs.caption());
            t.dialogs.confirm();
        }
        t.frames(1);
        return out;
    }
    void replyAll(std::size_t from, const std::string& body) {
        for (const auto& rq : sentSince(from)) t.http.reply(rq.id, 0, body);
        t.frames(1);
    }
    TestApp t;
};

TEST_F(LostPassword, TheStartUpAsksOnceAndTheGamesGoAfterTheLogin) {
    // Ana is current, Bo and Dan are kept, Cy dropped off the list; only Dan's password
    // is known to this run.
    t.credentials.store(12, "dan pw");
    startWith("[RP0]\nSavedID=9\nSavedName=Bo\n[RP1]\nSavedID=12\nSavedName=Dan\n",
              {{7, "Ana"}, {9, "Bo"}, {7, "Ana"}, {11, "Cy"}, {12, "Dan"}});
    // The pass waits a frame for the keyring's answers.
    EXPECT_TRUE(t.http.requests().empty());
    t.frames(1);
    EXPECT_EQ(uploadsWith(0, "dan%20pw"), 1u);
    EXPECT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(notices(), std::vector<std::string>{kNeedPassword + "Ana, Bo, Cy" + kWhatToDo});

    ASSERT_TRUE(t.dialogs.open());
    ASSERT_EQ(t.dialogs.kind(), DialogKind::Login);
    EXPECT_EQ(t.dialogs.caption(), "Log in to send your games");
    // The name is filled in and the password field has the focus.
    t.input({InputEvent::typed("new pw")});
    t.key(keys::Enter);
    t.frames(1);
    const std::size_t find = t.http.requests().size() - 1;
    ASSERT_NE(t.http.requests()[find].url.find("PlayerFindV02.php?name=Ana&pass=new%20pw"),
              std::string::npos)
        << t.http.requests()[find].url;
    EXPECT_EQ(t.app.results.SavedNumberRusults1, 5);  // the games wait

    t.http.reply(t.http.requests()[find].id, 0, kFoundAna);
    t.frames(1);
    EXPECT_EQ(uploadsWith(find + 1, "new%20pw"), 2u);
    EXPECT_EQ(uploadsWith(find + 1, "dan%20pw"), 1u);
    EXPECT_EQ(sentSince(find + 1).size(), 3u);
    // The new pass still has no password for Bo and Cy; Ana is not asked again.
    EXPECT_EQ(notices(), (std::vector<std::string>{
                             "No keyring is running:#passwords are kept until Zubrel closes",
                             "Login successful  Ana", kNeedPassword + "Bo, Cy" + kWhatToDo}));
    EXPECT_FALSE(t.dialogs.open());
}

TEST_F(LostPassword, ARefusedProofIsCheckedOnceAndAskedForOncePerPass) {
    t.credentials.store(7, "changed elsewhere");
    startWith("", {{7, "Ana"}, {7, "Ana"}, {7, "Ana"}});
    for (int pass = 0; pass < 2; ++pass) {
        // The start-up sent the first pass.
        const std::size_t from = pass == 0 ? 0 : t.http.requests().size();
        if (pass == 1) t.key('S');
        ASSERT_EQ(uploadsWith(from, "changed%20elsewhere"), 3u) << "pass " << pass;
        replyAll(from, "-1");
        // One check of the proof for the three refusals.
        const auto checks = sentSince(from + 3);
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_NE(checks[0].url.find("PlayerAttributesReadV01.php?idPlayer=7"), std::string::npos);
        t.http.reply(checks[0].id, 0, "-1");
        t.frames(1);
        EXPECT_EQ(notices(), std::vector<std::string>{kNeedPassword + "Ana" + kWhatToDo});
        ASSERT_TRUE(t.dialogs.open());
        EXPECT_EQ(t.dialogs.kind(), DialogKind::Login);
        t.dialogs.cancel();
        t.frames(1);
        EXPECT_EQ(t.app.results.SavedNumberRusults1, 3);
    }
}

TEST_F(LostPassword, OtherRefusalsKeepTheirNoticeEach) {
    t.credentials.store(7, "ana pw");
    startWith("", {{7, "Ana"}, {7, "Ana"}});
    replyAll(0, "-1");
    ASSERT_EQ(t.http.requests().size(), 3u);
    t.http.reply(t.http.requests()[2].id, 0, kAttributesOfAna);
    t.frames(1);
    EXPECT_EQ(notices(), (std::vector<std::string>{"Database Error", "Database Error"}));
    EXPECT_FALSE(t.dialogs.open());
    EXPECT_EQ(t.app.results.SavedNumberRusults1, 2);
}

TEST_F(LostPassword, TheNoticeInSlovenian) {
    startWith("[R0]\nSavedSettingsLanguage=SL\n", {{7, "Ana"}});
    t.frames(1);
    EXPECT_EQ(notices(),
              std::vector<std::string>{
                  "Potrebno je geslo za Ana#Ponovno se prijavi, da pošlješ čakajoče igre"});
    EXPECT_EQ(t.dialogs.caption(), "Prijava za pošiljanje iger");
}

}  // namespace
}  // namespace zubrel

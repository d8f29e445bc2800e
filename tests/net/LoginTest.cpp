// Login and registration from the welcome and save-game screens, against scripted replies.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "accounts/LoginPlayer.h"
#include "net/DebugText.h"
#include "net/PlayerAttributesRead.h"

namespace zubrel {
namespace {

using test::TestApp;

const std::string kFound =
    " 0000000345 0000000130 0000000003 0000000040 0000000070 "
    "ana@example.org%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%<br>";

class Login : public ::testing::Test {
  protected:
    Login() {
        t.network.set(true);
        t.start();
        t.frames(12);
    }
    // Taps a button, answers its prompt and returns the request it sent, if any.
    const FakeHttp::Request* ask(const std::string& button, const std::string& name,
                                 const std::string& pass) {
        const std::size_t before = t.http.requests().size();
        t.tap(button);
        if (!t.dialogs.open()) return nullptr;
        EXPECT_TRUE(t.dialogs.answer({name, pass}));
        t.frames(1);
        if (t.http.requests().size() == before) return nullptr;
        return &t.http.requests().back();
    }
    void reply(const FakeHttp::Request* rq, const std::string& body, int status = 0) {
        ASSERT_NE(rq, nullptr);
        t.http.reply(rq->id, status, body);
        t.frames(1);
    }
    void becomeCurrent(int zpn, const std::string& name) {
        t.app.player.PlayerZPN = zpn;
        t.app.player.PlayerName = name;
        t.app.player.PlayerPassword = name + "-pw";
    }
    void storeResult(int type, const std::string& zpn) {
        int& count = t.app.results.localCount(type);
        ResultRecord& r = t.app.results.local(type)[static_cast<std::size_t>(count++)];
        r.SavedID = ++t.app.results.SavedGameCurrentID;
        r.SavedGameType = type;
        r.SavedPlayerZPN = zpn;
        r.SavedName = zpn == "-1" ? "NR" : "Old";
        r.SavedYear = 2026;
    }
    TestApp t;
};

TEST_F(Login, FoundPlayerBecomesCurrentUnderTheTypedName) {
    becomeCurrent(12, "Bor");
    const auto* rq = ask("WellcomeButtonPlayerLogin", "Ana & Co", "p w%");
    ASSERT_NE(rq, nullptr);
    EXPECT_EQ(rq->method, "POST");
    EXPECT_EQ(rq->url,
              t.app.net.ServerDBName + "PlayerFindV02.php?name=Ana%20%26%20Co&pass=p%20w%25");
    const int writes = t.files.writes();
    reply(rq, kFound);

    const PlayerState& p = t.app.player;
    EXPECT_EQ(p.PlayerZPN, 345);
    EXPECT_EQ(p.PlayerName, "Ana & Co");
    EXPECT_EQ(p.PlayerPassword, "p w%");
    EXPECT_EQ(p.PlayerEmail, "ana@example.org");
    EXPECT_EQ(p.PlayerXP, 130);
    EXPECT_EQ(p.PlayerLevel, 3);
    EXPECT_EQ(p.PlayerXPOver, 40);
    EXPECT_EQ(p.PlayerDiffNext, 70);
    EXPECT_EQ(p.PlayersOther[0].PlayersOtherID, 12);
    EXPECT_EQ(p.PlayersOther[0].PlayersOtherName, "Bor");
    EXPECT_GT(t.files.writes(), writes);
    EXPECT_EQ(t.dialogs.lastMessage(), "Login successful  Ana & Co");
    EXPECT_EQ(t.files.readIni("Zubrel.sav").getInt("R0", "SavedZPN"), 345);
}

TEST_F(Login, RefusedOrFailedLoginChangesNothing) {
    becomeCurrent(12, "Bor");
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* message;
    } cases[] = {
        {"refused", " -1", 0, "Login not successful#Wrong username or password"},
        {"negative number", " -000000007 0000000000", 0,
         "Login not successful#Wrong username or password"},
        {"damaged", "<html>502</html>", 0, "Login not successful#Wrong username or password"},
        {"no answer", kFound, -1,
         "The service could not be reached#Check the connection and try again"},
        {"an error code", kFound, 503, "The service could not answer#Try again later"},
    };
    for (const Case& c : cases) {
        t.dialogs.takeAnswers();
        const int writes = t.files.writes();
        const std::string before = t.dialogs.lastMessage();
        const auto* rq = ask("WellcomeButtonPlayerLogin", "Ana", "bad");
        reply(rq, c.body, c.status);
        EXPECT_EQ(t.app.player.PlayerZPN, 12) << c.what;
        EXPECT_EQ(t.app.player.PlayerName, "Bor") << c.what;
        EXPECT_EQ(t.app.player.PlayersOther[0].PlayersOtherID, 0) << c.what;
        EXPECT_EQ(t.files.writes(), writes) << c.what;
        EXPECT_EQ(t.dialogs.lastMessage(), c.message) << c.what;
        EXPECT_EQ(t.app.player.PlayerNameLogin, "Ana") << c.what;
        while (t.dialogs.open()) t.dialogs.confirm();
    }
}

TEST_F(Login, PromptGuards) {
    // No network at the tap: no prompt.
    t.network.set(false);
    t.tap("WellcomeButtonPlayerLogin");
    EXPECT_EQ(t.dialogs.lastMessage(), "No internet connection");
    EXPECT_FALSE(t.dialogs.open() && t.dialogs.kind() == DialogKind::Login);
    t.dialogs.confirm();
    t.network.set(true);

    struct Case {
        const char* name;
        const char* pass;
        bool dropNetwork;
        const char* message;
    } cases[] = {
        {"", "pw", false, "Username or Password should not be empty"},
        {"Ana", "", false, "Username or Password should not be empty"},
        {"   ", "pw", false, "Username or Password should not be empty"},
        {"Ana", "  ", false, "Username or Password should not be empty"},
        {"Ana", "pw", true, "No internet connection"},
    };
    for (const Case& c : cases) {
        t.tap("WellcomeButtonPlayerRegister");
        ASSERT_TRUE(t.dialogs.open());
        t.network.set(!c.dropNetwork);
        t.dialogs.answer({c.name, c.pass});
        t.frames(1);
        EXPECT_EQ(t.dialogs.lastMessage(), c.message) << c.name << "/" << c.pass;
        t.dialogs.confirm();
        t.network.set(true);
    }
    t.tap("WellcomeButtonPlayerLogin");
    t.dialogs.cancel();
    t.frames(1);
    EXPECT_TRUE(t.http.requests().empty());
    EXPECT_FALSE(t.dialogs.open());
}

// The service has taken the login or registration by the time its reply comes: it
// counts whatever screen the player has moved on to, and so does the question after it.
TEST_F(Login, AReplyAfterThePlayerMovedOnStillCounts) {
    struct Case {
        const char* what;
        const char* room;
        const char* button;
        const char* leave;  // the control that leaves the screen before the reply
        const char* body;
        int zpn;
        const char* notice;
    };
    const Case cases[] = {
        {"login, then Save", "room_GameSave", "GameSaveButtonPlayerLogin", "GameSaveBSave",
         kFound.c_str(), 345, "Login successful  Ana"},
        {"registration, then Save", "room_GameSave", "GameSaveButtonPlayerRegister",
         "GameSaveBSave", " 57", 57, "Registration successful  Ana#Your ZPN is  57"},
        {"login, then Play", "room_Wellcome", "WellcomeButtonPlayerLogin", "WellcomeButtonGamePlay",
         kFound.c_str(), 345, "Login successful  Ana"},
        {"registration, then back", "room_Settings", "SettingsButtonPlayerRegister",
         "ToolbarSettingsCancel", " 57", 57, "Registration successful  Ana#Your ZPN is  57"},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        fresh.network.set(true);
        fresh.start();
        fresh.frames(12);
        fresh.app.game.GameType = 1;
        fresh.app.game.SaveGameDBEnable = 1;
        fresh.app.engine.gotoRoom(c.room);
        fresh.frames(1);
        fresh.tap(c.button);
        ASSERT_TRUE(fresh.dialogs.answer({"Ana", "pw"})) << c.what;
        fresh.frames(1);
        ASSERT_FALSE(fresh.http.requests().empty()) << c.what;
        const int id = fresh.http.requests().back().id;
        fresh.tap(c.leave);
        fresh.frames(1);
        ASSERT_NE(fresh.app.engine.room(), c.room) << c.what;

        // a result saved before the login waits to be handed over
        ResultsState& rs = fresh.app.results;
        ResultRecord& r = rs.Saved4[static_cast<std::size_t>(rs.SavedNumberRusults4++)];
        r = {.SavedID = 90, .SavedGameType = 4, .SavedPlayerZPN = "-1", .SavedName = "NR"};
        fresh.http.reply(id, 0, c.body);
        fresh.frames(1);
        EXPECT_EQ(fresh.app.player.PlayerZPN, c.zpn) << c.what;
        EXPECT_EQ(fresh.app.player.PlayerPassword, "pw") << c.what;
        EXPECT_EQ(fresh.dialogs.lastMessage(), c.notice) << c.what;
        EXPECT_EQ(fresh.files.readIni("Zubrel.sav").getInt("R0", "SavedZPN"), c.zpn) << c.what;
        while (fresh.dialogs.open() && fresh.dialogs.kind() != DialogKind::Question) {
            fresh.dialogs.confirm();
        }
        ASSERT_TRUE(fresh.dialogs.answerYesNo(true)) << c.what << ": the question";
        fresh.frames(1);
        EXPECT_EQ(r.SavedPlayerZPN, std::to_string(c.zpn)) << c.what;
    }
}

// A new name starts with no blank, so it cannot pass for another player's; the blanks
// at its end go as they always did: off what is sent, kept in what the device shows.
TEST_F(Login, RegistrationSendsTheNameWithoutItsLeadingBlanks) {
    const struct {
        const char* name;
        const char* sent;
        const char* kept;
    } cases[] = {{"  Ana", "Ana", "Ana"}, {" Ana B ", "Ana%20B", "Ana B "}};
    for (const auto& c : cases) {
        const auto* rq = ask("WellcomeButtonPlayerRegister", c.name, "pw");
        ASSERT_NE(rq, nullptr) << c.name;
        EXPECT_NE(rq->url.find(std::string("?name=") + c.sent + "&pass="), std::string::npos)
            << rq->url;
        reply(rq, " 57");
        EXPECT_EQ(t.app.player.PlayerName, c.kept);
        while (t.dialogs.open()) t.dialogs.confirm();
    }
}

TEST_F(Login, SameOrUnregisteredCurrentPlayerIsNotPushed) {
    becomeCurrent(345, "Ana");
    t.app.player.PlayerEmail = "old@example.org";
    reply(ask("WellcomeButtonPlayerLogin", "Ana", "pw"), kFound);
    EXPECT_EQ(t.app.player.PlayersOther[0].PlayersOtherID, 0);
    EXPECT_EQ(t.app.player.PlayerEmail, "ana@example.org");
    EXPECT_EQ(t.app.player.PlayerXP, 130);

    TestApp fresh;
    fresh.network.set(true);
    fresh.start();
    fresh.frames(12);
    fresh.tap("WellcomeButtonPlayerLogin");
    fresh.dialogs.answer({"Ana", "pw"});
    fresh.frames(1);
    fresh.http.reply(fresh.http.requests().back().id, 0, kFound);
    fresh.frames(1);
    EXPECT_EQ(fresh.app.player.PlayerZPN, 345);
    EXPECT_EQ(fresh.app.player.PlayersOther[0].PlayersOtherID, 0);
}

TEST_F(Login, RegistrationOutcomes) {
    becomeCurrent(12, "Bor");
    t.app.player.PlayerEmail = "bor@example.org";
    t.app.player.PlayerXP = 99;
    const auto* rq = ask("WellcomeButtonPlayerRegister", "Bob ", "pw ");
    ASSERT_NE(rq, nullptr);
    EXPECT_EQ(rq->method, "GET");
    EXPECT_TRUE(rq->url.starts_with(t.app.net.ServerDBName +
                                    "PlayerInsertV01.php?name=Bob&pass=pw&created=2026-3-5_12:0:0"))
        << rq->url;

    struct Case {
        const char* body;
        const char* message;
    } refusals[] = {
        {" -2", "Registration error: Player with that name already exists"},
        {" -1", "Database Error"},
        {" oops", "Database Error"},
    };
    for (const Case& c : refusals) {
        const int writes = t.files.writes();
        reply(rq, c.body);
        EXPECT_EQ(t.dialogs.lastMessage(), c.message);
        EXPECT_EQ(t.app.player.PlayerZPN, 12);
        EXPECT_EQ(t.files.writes(), writes);
    }
    reply(rq, " 57");
    const PlayerState& p = t.app.player;
    EXPECT_EQ(p.PlayerZPN, 57);
    EXPECT_EQ(p.PlayerName, "Bob ");
    EXPECT_EQ(p.PlayerPassword, "pw ");
    EXPECT_EQ(p.PlayerEmail, "");
    EXPECT_EQ(p.PlayerXP, 0);
    EXPECT_EQ(p.PlayersOther[0].PlayersOtherID, 12);
    EXPECT_EQ(t.dialogs.lastMessage(), "Registration successful  Bob #Your ZPN is  57");
}

TEST_F(Login, WelcomeRegisterShowsTheReplyStatusInDebugMode) {
    t.app.shell.DebugMode = 3;
    reply(ask("WellcomeButtonPlayerRegisterIcon", "Bob", "pw"), " 57");
    EXPECT_TRUE(t.dialogs.blocking());
    EXPECT_EQ(t.dialogs.caption(), "0");
    EXPECT_EQ(t.app.player.PlayerZPN, 57);
}

TEST_F(Login, MigrationAskedOnlyForUnregisteredResults) {
    // None unregistered: no question.
    storeResult(1, "12");
    reply(ask("WellcomeButtonPlayerLogin", "Ana", "pw"), kFound);
    while (t.dialogs.open()) {
        EXPECT_NE(t.dialogs.kind(), DialogKind::Question);
        t.dialogs.confirm();
    }

    storeResult(1, "-1");
    storeResult(4, "-1");
    for (const bool yes : {false, true}) {
        reply(ask("WellcomeButtonPlayerLogin", "Ana", "pw"), kFound);
        t.dialogs.confirm();  // the login notice
        ASSERT_TRUE(t.dialogs.open());
        EXPECT_EQ(t.dialogs.caption(), "Transfer unregistered results to: Ana?");
        t.dialogs.answerYesNo(yes);
        t.frames(1);
        const std::string expected = yes ? "345" : "-1";
        EXPECT_EQ(t.app.results.Saved1[0].SavedPlayerZPN, "12");
        EXPECT_EQ(t.app.results.Saved1[1].SavedPlayerZPN, expected);
        EXPECT_EQ(t.app.results.Saved4[0].SavedPlayerZPN, expected);
        EXPECT_EQ(t.app.results.Saved4[0].SavedName, yes ? "Ana" : "NR");
    }
    EXPECT_EQ(t.files.readIni("Zubrel.sav").get("R40", "PlayerZPN"), "345");
}

TEST_F(Login, SaveGameScreenLoginThenSaveSendsTheGameOnlyWhenOnline) {
    for (const bool online : {true, false}) {
        t.app.game.GameType = 1;
        t.app.game.Result = 250;
        t.app.game.SaveGameDBEnable = 1;
        t.app.engine.gotoRoom("room_GameSave");
        t.frames(1);
        if (t.app.player.PlayerZPN == -1) {
            reply(ask("GameSaveButtonPlayerLogin", "Ana", "pw"), kFound);
            while (t.dialogs.open()) t.dialogs.confirm();
        }
        t.network.set(online);
        const std::size_t before = t.http.requests().size();
        t.tap("GameSaveBSave");
        const ResultRecord& saved = t.app.results.Saved1[0];
        EXPECT_EQ(saved.SavedPlayerZPN, "345");
        EXPECT_EQ(saved.SavedName, "Ana");
        ASSERT_EQ(t.http.requests().size() - before, online ? 1u : 0u);
        if (online) {
            EXPECT_NE(t.http.requests().back().url.find("L00=00021" + std::string(9, '0') +
                                                        std::to_string(saved.SavedID)),
                      std::string::npos);
            EXPECT_EQ(t.app.net.DBGameInsertSync[0], t.http.requests().back().id);
        }
        t.frames(1);
        EXPECT_EQ(t.app.engine.room(), "room_Game");
    }
}

// The service tells the owner's device from strangers by a token the game keeps after an
// accepted login, like a password: in the credential store, never in the settings file.
TEST_F(Login, AnAcceptedLoginLeavesADeviceTokenThatEveryLaterProofCarries) {
    const auto* first = ask("WellcomeButtonPlayerLogin", "Ana", "pw");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->url, t.app.net.ServerDBName + "PlayerFindV02.php?name=Ana&pass=pw")
        << "no token before the first login";
    reply(first, kFound);
    const std::string token = t.app.player.DeviceToken;
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(
        token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
    EXPECT_EQ(t.credentials.load(kDeviceTokenEntry).value_or(""), token);
    EXPECT_EQ(t.files.read("Zubrel.sav").value_or("").find(token), std::string::npos);

    net::requestPlayerAttributes(t.app);
    const std::string attributes = t.http.requests().back().url;
    EXPECT_EQ(attributes, t.app.net.ServerDBName +
                              "PlayerAttributesReadV01.php?idPlayer=345&pass=pw&device=" + token);
    EXPECT_EQ(maskPasswords(attributes).find(token), std::string::npos)
        << "a debug display shows no token";

    // Another player's login on this device sends the same token and keeps it.
    while (t.dialogs.open()) t.dialogs.confirm();
    const auto* second = ask("WellcomeButtonPlayerLogin", "Bor", "x");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->url,
              t.app.net.ServerDBName + "PlayerFindV02.php?name=Bor&pass=x&device=" + token);
    reply(second, " 0000000346 0000000000 0000000000 0000000000 0000000010 %<br>");
    EXPECT_EQ(t.app.player.PlayerZPN, 346);
    EXPECT_EQ(t.app.player.DeviceToken, token);
}

TEST_F(Login, ARefusedLoginMakesNoDeviceToken) {
    reply(ask("WellcomeButtonPlayerLogin", "Ana", "wrong"), " -1");
    EXPECT_EQ(t.app.player.DeviceToken, "");
    EXPECT_FALSE(t.credentials.load(kDeviceTokenEntry).has_value());
}

}  // namespace
}  // namespace zubrel

// "Forgot your password?" on the welcome screen.
#include <gtest/gtest.h>

#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct Forgot : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.network.set(true);
        t.start("room_Wellcome");
        t.frames(1);
    }
    // Taps the control and answers both prompts; an empty field stops where it is.
    void ask(const std::string& name, const std::string& email) {
        t.tap("WellcomeButtonForgotPassword");
        ASSERT_TRUE(t.dialogs.open());
        t.dialogs.answer({name});
        t.frames(1);
        if (name.empty()) return;
        ASSERT_TRUE(t.dialogs.open());
        t.dialogs.answer({email});
        t.frames(1);
    }
};

TEST_F(Forgot, SendsTheTrimmedNameAddressAndLanguage) {
    t.app.settings.SettingsLanguage = "SL";
    t.tap("WellcomeButtonForgotPassword");
    EXPECT_EQ(t.dialogs.caption(), "Uporabniško ime");
    t.dialogs.answer({"Ana Žagar "});
    t.frames(1);
    EXPECT_EQ(t.dialogs.caption(), "E-mail naslov za: Ana Žagar ");
    t.dialogs.answer({"Ana@Example.org "});
    t.frames(1);
    ASSERT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(t.http.requests()[0].method, "POST");
    EXPECT_EQ(
        t.http.requests()[0].url,
        t.app.net.ServerDBName +
            "MailForgotPassword.php?name=Ana%20%C5%BDagar&Email=Ana%40Example.org&language=SL");
    EXPECT_EQ(t.app.net.DBPlayerForgotPassword, t.http.requests()[0].id);
}

TEST_F(Forgot, NoticeOfEachOutcome) {
    const struct {
        const char* name;
        const char* email;
        const char* reply;  // nullptr: nothing is sent
        const char* notice;
    } cases[] = {
        {"", "", nullptr, "Username should not be empty"},
        {"Ana", "", nullptr, "E-mail should not be empty"},
        {"Ana", "typed@example.org", " 1", "Password sent to typed@example.org"},
        {"Ana", "typed@example.org", " -1", "Player name and E-mail do not match"},
        {"Ana", "typed@example.org", "", "Player name and E-mail do not match"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        const std::size_t before = t.http.requests().size();
        ask(c.name, c.email);
        if (!c.reply) {
            EXPECT_EQ(t.http.requests().size(), before);
        } else {
            ASSERT_EQ(t.http.requests().size(), before + 1);
            t.http.reply(t.app.net.DBPlayerForgotPassword, 0, c.reply);
            t.frames(1);
        }
        EXPECT_EQ(t.dialogs.lastMessage(), c.notice);
        t.dialogs.confirm();
        t.frames(1);
    }
    EXPECT_EQ(t.app.player.PlayerZPN, -1);  // nothing changed on the device
}

TEST_F(Forgot, NoNetworkOrAnOpenColourPickerAsksNothing) {
    t.network.set(false);
    t.tap("WellcomeButtonForgotPassword");
    EXPECT_EQ(t.dialogs.lastMessage(), "No internet connection");
    t.dialogs.confirm();
    t.network.set(true);
    t.app.settings.ColorPick = 2;
    t.tap("WellcomeButtonForgotPassword");
    EXPECT_FALSE(t.dialogs.open());
    t.app.settings.ColorPick = -1;
    t.tap("WellcomeButtonForgotPassword");
    t.dialogs.cancel();
    t.frames(1);
    EXPECT_FALSE(t.dialogs.open());
    EXPECT_TRUE(t.http.requests().empty());
}

TEST_F(Forgot, AFailedTransferSaysTheServiceCouldNotBeChecked) {
    ask("Ana", "a@b.c");
    t.http.fail(t.app.net.DBPlayerForgotPassword, HttpFailure::Identity);
    t.frames(1);
    EXPECT_EQ(t.dialogs.lastMessage(),
              "The service could not be reached:#its identity could not be checked.#Check the "
              "date and the network#and try again");
}

}  // namespace
}  // namespace zubrel::test

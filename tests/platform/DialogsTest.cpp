#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "platform/Keys.h"
#include "platform/fake/FakeCanvas.h"

namespace zubrel {
namespace {

TEST(Dialogs, LoginPromptTakesKeysAndMasksThePassword) {
    Dialogs d;
    const int id = d.loginPrompt("Login", "");
    d.text("Ž");
    d.text("ig");
    d.key(keys::Backspace);
    d.text("a");
    d.key(keys::Enter);  // to the password field
    d.text("tajno");
    FakeCanvas canvas;
    d.draw(canvas);
    for (const auto& c : canvas.calls()) EXPECT_EQ(c.name.find("tajno"), std::string::npos);
    EXPECT_FALSE(
        canvas.texts("\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2|").empty());
    d.key(keys::Enter);
    const auto answers = d.takeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, id);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].result, "Žia");
    EXPECT_EQ(answers[0].password, "tajno");
    EXPECT_FALSE(d.open());
}

TEST(Dialogs, EscapeCancelsAndQueuedDialogsFollowInTurn) {
    Dialogs d;
    const int q = d.question("Transfer?");
    const int t = d.textPrompt("E-mail", "a@b.c");
    d.key(keys::Escape);
    EXPECT_EQ(d.kind(), DialogKind::Text);
    d.key(keys::Backspace);
    d.key(keys::Enter);
    const auto answers = d.takeAnswers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].id, q);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[1].id, t);
    EXPECT_EQ(answers[1].result, "a@b.");
}

TEST(Dialogs, ButtonsAnswerOnReleaseAndScriptedAnswersCheckTheKind) {
    Dialogs d;
    d.question("Quit?");
    EXPECT_FALSE(d.answer({"text"}));
    FakeCanvas canvas;
    d.setLanguage("SL");
    d.draw(canvas);
    const auto yes = canvas.texts("Da");
    ASSERT_EQ(yes.size(), 1u);
    d.press(yes[0].x, yes[0].y);
    d.release(yes[0].x, yes[0].y);
    const auto answers = d.takeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    d.showMessage("Login successful  Ana");
    EXPECT_EQ(d.lastMessage(), "Login successful  Ana");
}

}  // namespace
}  // namespace zubrel

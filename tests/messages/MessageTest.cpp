// Notices in both languages, with the built texts and unknown keys.
#include <gtest/gtest.h>

#include "core/shell/Message.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

TEST(Message, EveryKeyHasItsTextInBothLanguages) {
    struct Row {
        const char* key;
        const char* en;
        const char* sl;
    };
    const Row rows[] = {
        {"No internet connection", "No internet connection", "Ni internetne povezave"},
        {"Email should not be empty", "E-mail should not be empty", "E-mail ne sme biti prazen"},
        {"Player with that name already exists",
         "Registration error: Player with that name already exists",
         "Napaka pri registraciji: Igralec s tem imenom že obstaja"},
        {"Login not successful", "Login not successful#Wrong username or password",
         "Prijava neuspešna#Napačen username ali password"},
        {"Email change succesful", "E-mail change succesful", "Sprememba E-maila uspešna"},
        {"Registration successful", "Registration successful  Ana#Your ZPN is  1207",
         "Uspešna registracija  Ana#Tvoj ZPN je  1207"},
        {"Login successful", "Login successful  Ana", "Prijava uspešna  Ana"},
        {"Password sent to email", "Password sent to typed@example.org",
         "Geslo poslano na typed@example.org"},
    };
    TestApp t;
    t.app.player.PlayerName = "Ana";
    t.app.player.PlayerZPN = 1207;
    t.app.player.PlayerEmail = "stored@example.org";
    t.app.player.PlayerFPEmail = "typed@example.org";
    for (const Row& r : rows) {
        for (const char* lang : {"EN", "SL"}) {
            t.app.settings.SettingsLanguage = lang;
            core::showNotice(t.app, r.key);
            EXPECT_EQ(t.dialogs.lastMessage(), lang[0] == 'E' ? r.en : r.sl) << r.key;
        }
    }
}

TEST(Message, AllNineteenKeysShowSomethingAndOthersShowNothing) {
    const char* keys[] = {"No internet connection",
                          "Username should not be empty",
                          "Email should not be empty",
                          "Username or Password should not be empty",
                          "Player with that name already exists",
                          "Database Error",
                          "Registration successful",
                          "Login not successful",
                          "Login successful",
                          "Tournament join error",
                          "Tournament game start error",
                          "Please join the tournament",
                          "No games available",
                          "Email change succesful",
                          "Email change not succesful",
                          "Password change succesful",
                          "Password change not succesful",
                          "Player name and email do not match",
                          "Password sent to email"};
    TestApp t;
    for (const char* lang : {"EN", "SL"}) {
        t.app.settings.SettingsLanguage = lang;
        for (const char* k : keys) EXPECT_FALSE(messageText(t.app, k).empty()) << lang << " " << k;
    }
    t.app.settings.SettingsLanguage = "EN";
    for (const char* k : {"Email change successful", "database error", ""}) {
        const int before = t.dialogs.showMessage("marker");
        t.dialogs.cancel();
        core::showNotice(t.app, k);
        EXPECT_EQ(t.dialogs.lastMessage(), "marker") << k;
        EXPECT_FALSE(t.dialogs.open()) << k;
        (void)before;
    }
    t.app.settings.SettingsLanguage = "DE";
    EXPECT_EQ(messageText(t.app, "Database Error"), "");
}

// A request the player asked for that got no reply says why, in the player's language.
TEST(Message, ATransferFailureSaysWhyTheServiceGaveNoReply) {
    const struct {
        HttpFailure failure;
        const char* lang;
        const char* text;
    } cases[] = {
        {HttpFailure::Unreachable, "EN",
         "The service could not be reached#Check the connection and try again"},
        {HttpFailure::Unreachable, "SL",
         "Strežnika ni bilo mogoče doseči#Preveri povezavo in poskusi znova"},
        {HttpFailure::Identity, "EN",
         "The service could not be reached:#its identity could not be checked.#Check the date and "
         "the network#and try again"},
        {HttpFailure::Identity, "SL",
         "Strežnika ni bilo mogoče doseči:#njegove istovetnosti ni bilo#mogoče preveriti. Preveri "
         "datum#in omrežje ter poskusi znova"},
        {HttpFailure::Answered, "EN", "The service could not answer#Try again later"},
        {HttpFailure::Answered, "SL", "Strežnik ni mogel odgovoriti#Poskusi znova pozneje"},
        // a client that cannot tell why: no reply counts as no answer
        {HttpFailure::None, "EN",
         "The service could not be reached#Check the connection and try again"},
    };
    TestApp t;
    for (const auto& c : cases) {
        t.app.settings.SettingsLanguage = c.lang;
        core::noticeTransferFailed(t.app, {7, -1, "", c.failure});
        EXPECT_EQ(t.dialogs.lastMessage(), c.text) << c.lang << " " << static_cast<int>(c.failure);
        t.dialogs.confirm();
    }
}

}  // namespace
}  // namespace zubrel::test

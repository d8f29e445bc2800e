// The settings file across runs: first run, restore, defaults and the password rule.
#include <gtest/gtest.h>

#include "storage/LocalResults.h"
#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

std::string fileText(TestApp& t) {
    return t.files.read(kSaveFile).value_or("");
}

TEST(SettingsFile, FirstRunWritesEveryKeyWithDefaultsAndEmptyLists) {
    TestApp t;
    t.start();
    ASSERT_TRUE(t.files.exists(kSaveFile));
    const IniDoc doc = IniDoc::parse(fileText(t));
    EXPECT_EQ(doc.get("R0", "SavedSettingsLanguage"), "EN");
    EXPECT_EQ(doc.get("R0", "SavedZPN"), "-1");
    EXPECT_EQ(doc.get("R0", "SavedPlayerName"), "NR");
    EXPECT_EQ(doc.get("R0", "SavedDiceColorDot06"), "6");
    EXPECT_EQ(doc.get("R0", "SavedDiceColor03"), "5");
    EXPECT_EQ(doc.get("R0", "SavedSettingsLayoutLeftRight"), "1");
    EXPECT_EQ(doc.get("R0", "SavedNumberRusults1"), "0");
    EXPECT_EQ(doc.get("R0", "SavedNumberRusults4"), "0");
    EXPECT_EQ(doc.get("R0", "SavedGameCurrentID"), "0");
    for (int i = 0; i < 8; ++i) {
        const std::string sec = "RP" + std::to_string(i);
        EXPECT_EQ(doc.get(sec, "SavedID", "missing"), "0") << sec;
        EXPECT_TRUE(doc.hasKey(sec, "SavedPlayersDiffNext")) << sec;
    }
    EXPECT_EQ(t.app.player.PlayerZPN, -1);
    EXPECT_EQ(t.app.player.PlayerName, "NR");
}

TEST(SettingsFile, SecondRunRestoresSettingsAndPlayersButNotTheTheme) {
    TestApp first;
    first.start();
    SettingsState& s = first.app.settings;
    s.SettingsLanguage = "SL";
    s.SettingsLayoutLeftRight = 2;
    s.SettingsLayoutTheme = 3;
    s.DiceColorSystem = 2;
    s.DiceColorOne = 9;
    s.DiceColorDot = {0, 11, 10, 9, 8, 7, 6};
    s.DiceColor = {0, 11, 10, 9, 8, 7, 6};
    PlayerState& p = first.app.player;
    p.PlayerZPN = 42;
    p.PlayerName = "Ana";
    p.PlayerEmail = "ana@example.org";
    p.PlayerXP = 1234;
    p.PlayerLevel = 7;
    p.PlayersOther[0] = {17, 3, 50, 2, 5, 45, "bob", "", "bob@example.org"};
    storage::saveSettings(first.app);

    TestApp second;
    second.files.write(kSaveFile, fileText(first));
    second.start();
    EXPECT_EQ(second.app.settings.SettingsLanguage, "SL");
    EXPECT_EQ(second.app.settings.SettingsLayoutLeftRight, 2);
    EXPECT_EQ(second.app.settings.SettingsLayoutTheme, 0);
    EXPECT_EQ(second.app.settings.DiceColorSystem, 2);
    EXPECT_EQ(second.app.settings.DiceColorOne, 9);
    EXPECT_EQ(second.app.settings.DiceColorDot, s.DiceColorDot);
    EXPECT_EQ(second.app.settings.DiceColor, s.DiceColor);
    EXPECT_EQ(second.app.player.PlayerZPN, 42);
    EXPECT_EQ(second.app.player.PlayerName, "Ana");
    EXPECT_EQ(second.app.player.PlayerEmail, "ana@example.org");
    EXPECT_EQ(second.app.player.PlayerXP, 1234);
    EXPECT_EQ(second.app.player.PlayerLevel, 7);
    const OtherPlayer& o = second.app.player.PlayersOther[0];
    EXPECT_EQ(o.PlayersOtherID, 17);
    EXPECT_EQ(o.PlayersOtherName, "bob");
    EXPECT_EQ(o.PlayersOtherOrder, 3);
    EXPECT_EQ(o.PlayersOtherDiffNext, 45);
    EXPECT_EQ(second.app.player.PlayersOther[1].PlayersOtherID, 0);
}

TEST(SettingsFile, MissingKeysTakeTheirDefaultsWhenMissing) {
    TestApp t;
    t.files.write(kSaveFile, "[R0]\nSavedSettingsLanguage=\"\"\nSavedPlayerXP=abc\n");
    t.start();
    EXPECT_EQ(t.app.settings.SettingsLanguage, "EN");
    EXPECT_EQ(t.app.player.PlayerZPN, 0);  // not -1: the key is missing
    EXPECT_EQ(t.app.player.PlayerName, "");
    EXPECT_EQ(t.app.player.PlayerXP, 0);
    EXPECT_EQ(t.app.settings.DiceColorSystem, 1);
    EXPECT_EQ(t.app.settings.DiceColorOne, 5);
    EXPECT_EQ(t.app.settings.DiceColorDot[4], 4);
    EXPECT_EQ(t.app.settings.DiceColor[4], 5);
    EXPECT_EQ(t.app.settings.SettingsLayoutLeftRight, 1);
}

TEST(SettingsFile, PlainPasswordsMoveIntoTheStoreAndLeaveTheFileAtOnce) {
    TestApp t;
    t.files.write(kSaveFile,
                  "[R0]\nSavedZPN=7\nSavedPlayerName=Ana\nSavedPlayerPassword=\"s3cret\"\n"
                  "[RP0]\nSavedID=9\nSavedName=Bo\nSavedPlayersOtherPassword=\"hunter2\"\n"
                  "[R1]\nkeep=me\n");
    const int writesBefore = t.files.writes();
    t.start();
    EXPECT_EQ(t.files.writes(), writesBefore + 1);
    EXPECT_EQ(t.credentials.load(7).value_or(""), "s3cret");
    EXPECT_EQ(t.credentials.load(9).value_or(""), "hunter2");
    EXPECT_EQ(t.app.player.PlayerPassword, "s3cret");
    EXPECT_EQ(t.app.player.PlayersOther[0].PlayersOtherPassword, "hunter2");
    const std::string text = fileText(t);
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    const IniDoc doc = IniDoc::parse(text);
    EXPECT_TRUE(doc.hasKey("R0", "SavedPlayerPassword"));
    EXPECT_EQ(doc.get("R0", "SavedPlayerPassword", "x"), "");
    EXPECT_EQ(doc.get("RP0", "SavedPlayersOtherPassword", "x"), "");
    EXPECT_EQ(doc.get("R1", "keep"), "me");  // other keys of the file stay

    // The next run finds the password in the store only.
    TestApp next;
    next.files.write(kSaveFile, text);
    next.credentials.store(7, "s3cret");
    const int writes = next.files.writes();
    next.start();
    EXPECT_EQ(next.app.player.PlayerPassword, "s3cret");
    EXPECT_EQ(next.files.writes(), writes);  // nothing to move, nothing written
}

// The device token lives in the credential store only; the next run takes it from there.
TEST(SettingsFile, TheDeviceTokenComesFromTheStore) {
    TestApp t;
    t.files.write(kSaveFile, "[R0]\nSavedZPN=7\nSavedPlayerName=Ana\n");
    t.credentials.store(kDeviceTokenEntry, "kept-token-of-this-device-000001");
    t.start();
    EXPECT_EQ(t.app.player.DeviceToken, "kept-token-of-this-device-000001");
    storage::saveSettings(t.app);
    EXPECT_EQ(fileText(t).find("kept-token"), std::string::npos);
}

// Found by fuzzing: a password beside a slot without a player number stayed in memory
// while the rewrite dropped it, so the game differed from its own file after a restart.
TEST(SettingsFile, APasswordWithoutAPlayerNumberIsDroppedNotKept) {
    TestApp t;
    t.files.write(kSaveFile,
                  "[R0]\nSavedZPN=-1\nSavedPlayerName=NR\nSavedPlayerPassword=\"x1\"\n"
                  "[RP0]\nSavedID=0\nSavedPlayersOtherPassword=\"x2\"\n");
    t.start();
    EXPECT_EQ(t.app.player.PlayerPassword, "");
    EXPECT_EQ(t.app.player.PlayersOther[0].PlayersOtherPassword, "");
    EXPECT_EQ(fileText(t).find("x2"), std::string::npos);
    EXPECT_EQ(fileText(t).find("x1"), std::string::npos);
}

TEST(SettingsFile, SavingNeverWritesAPasswordAndKeepsTheResultsKeys) {
    TestApp t;
    t.start();
    t.app.player.PlayerZPN = 5;
    t.app.player.PlayerPassword = "pw-current";
    t.app.player.PlayersOther[0] = {6, 1, 0, 0, 0, 0, "Zed", "pw-other", ""};
    t.saveGames(1, {77});
    storage::saveSettings(t.app);
    const std::string text = fileText(t);
    EXPECT_EQ(text.find("pw-"), std::string::npos);
    EXPECT_EQ(t.credentials.load(5).value_or(""), "pw-current");
    EXPECT_EQ(t.credentials.load(6).value_or(""), "pw-other");
    EXPECT_EQ(IniDoc::parse(text).get("R10", "Result"), "77");

    // An empty password in memory never wipes the stored one.
    t.app.player.PlayerPassword.clear();
    storage::saveSettings(t.app);
    EXPECT_EQ(t.credentials.load(5).value_or(""), "pw-current");
}

// The fake store lasts one run, like a desktop without a keyring.
TEST(SettingsFile, WithoutAKeyringThePlayerIsToldOnceThatPasswordsLastThisRun) {
    TestApp t;
    t.start();
    storage::saveSettings(t.app);
    EXPECT_FALSE(t.dialogs.open()) << "no password kept, nothing to tell";
    t.app.player.PlayerZPN = 5;
    t.app.player.PlayerPassword = "pw";
    t.app.settings.SettingsLanguage = "SL";
    storage::saveSettings(t.app);
    ASSERT_TRUE(t.dialogs.open());
    EXPECT_EQ(t.dialogs.lastMessage(), "Shramba gesel ne teče:#gesla ostanejo le do konca igre");
    t.dialogs.confirm();
    storage::saveSettings(t.app);
    EXPECT_FALSE(t.dialogs.open());
}

}  // namespace
}  // namespace zubrel::test

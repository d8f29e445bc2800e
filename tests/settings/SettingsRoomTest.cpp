// The settings screen: each choice and its storage, the dice colour pickers of both
// systems, the players of the device, the debug taps and the way back.
#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct Settings : ::testing::Test {
    TestApp t;
    SettingsState& s = t.app.settings;
    // Opens the screen from the welcome screen, as a player first finds it.
    void SetUp() override {
        t.start();
        t.frames(11);
        t.tap("WellcomeButtonSettings");
        t.frames(1);
        ASSERT_EQ(t.app.engine.room(), "room_Settings");
    }
    float x(const char* name) { return t.app.engine.findFirst(name)->x; }
};

TEST_F(Settings, TapsSetLayoutLanguageAndThemeAndTheScreenFollowsAtOnce) {
    EXPECT_EQ(t.app.shell.RoomName, "room_Settings");
    t.tap("SettingsLayoutLeft");
    EXPECT_EQ(s.SettingsLayoutLeftRight, 2);
    EXPECT_EQ(t.canvas.sprites("spr_SettingsRadio").size(), 11u);
    EXPECT_EQ(t.app.engine.findFirst("SettingsLayoutRBLeft")->frame, 1);
    EXPECT_EQ(t.app.engine.findFirst("SettingsLayoutRBLRight")->frame, 0);
    t.tap("SettingsLayoutRight");
    EXPECT_EQ(s.SettingsLayoutLeftRight, 1);

    t.tap("SettingsTheme03");
    EXPECT_EQ(s.SettingsLayoutTheme, 2);
    EXPECT_EQ(t.app.engine.findFirst("SettingsTheme03")->frame, 0);
    EXPECT_EQ(t.app.engine.findFirst("SettingsTheme01")->frame, 1);

    t.tap("SettingsCaptionSlovenscina");
    EXPECT_EQ(s.SettingsLanguage, "SL");
    EXPECT_EQ(t.canvas.texts("Nastavitve").size(), 1u);
    EXPECT_EQ(t.canvas.texts("Levo").size(), 1u);
    // the language names read the same in both languages
    EXPECT_EQ(t.canvas.texts("English").size(), 1u);
    t.tap("SettingsRBLanguageEN");  // the mark lies on its choice
    EXPECT_EQ(s.SettingsLanguage, "EN");
    EXPECT_EQ(t.app.engine.findFirst("SettingsRBLanguageEN")->frame, 1);
    t.tap("SettingsCaptionSlovenscina");
    t.tap("SettingsCaptionEnglish");
    EXPECT_EQ(s.SettingsLanguage, "EN");
}

TEST_F(Settings, BackStoresEveryChoiceButTheTheme) {
    t.tap("SettingsLayoutLeft");
    t.tap("SettingsTheme04");
    t.tap("SettingsCaptionSlovenscina");
    t.tap("SettingsColorDotDiceFrame2");
    t.tap("SettingsColorPickDice09");
    t.frames(6);
    ASSERT_EQ(s.SettingsScorePreview, 0);  // off until asked for
    t.tap("SettingsScorePreview");
    EXPECT_EQ(s.SettingsScorePreview, 1);
    EXPECT_EQ(t.app.engine.findFirst("SettingsScorePreviewRB")->frame, 1);
    t.tap("ToolbarSettingsCancel");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Wellcome");

    core::resetState(t.app);
    storage::loadSettings(t.app);
    EXPECT_EQ(s.SettingsLayoutLeftRight, 2);
    EXPECT_EQ(s.SettingsLanguage, "SL");
    EXPECT_EQ(s.DiceColorSystem, 2);
    EXPECT_EQ(s.DiceColorDot[2], 9);
    EXPECT_EQ(s.DiceColor[2], 9);
    EXPECT_EQ(s.SettingsLayoutTheme, 0);
    EXPECT_EQ(s.SettingsScorePreview, 1);
    // under a key of its own, which a file of an older version lacks: off
    IniDoc older = t.files.readIni("Zubrel.sav");
    EXPECT_EQ(older.getInt("R0", "SavedSettingsScorePreview"), 1);
    older.removeKey("R0", "SavedSettingsScorePreview");
    t.files.writeIni("Zubrel.sav", older);
    core::resetState(t.app);
    storage::loadSettings(t.app);
    EXPECT_EQ(s.SettingsScorePreview, 0);
    EXPECT_EQ(s.SettingsLayoutLeftRight, 2);
}

TEST_F(Settings, AFacePickerChoiceSwitchesToDotsAndOneCopiesTheSingleColourBack) {
    ASSERT_EQ(s.DiceColorSystem, 1);
    t.tap("SettingsColorDotDiceFrame4");
    EXPECT_EQ(s.ColorPick, 4);
    // each choice shows the face being edited
    EXPECT_EQ(t.app.engine.findFirst("SettingsColorPickDice07")->frame, 4);
    t.tap("SettingsColorPickDice03");
    EXPECT_EQ(s.DiceColorSystem, 2);
    EXPECT_EQ(t.field("DiceColor"), "1,2,3,3,5,6");
    EXPECT_EQ(t.field("DiceColorDot"), "1,2,3,3,5,6");
    t.frames(1);
    EXPECT_EQ(s.ColorPick, -1);
    EXPECT_EQ(t.app.engine.findFirst("SettingsRBLColorDot")->frame, 1);

    t.tap("SettingsFrameColorOne");
    EXPECT_EQ(s.DiceColorSystem, 1);
    EXPECT_EQ(t.field("DiceColor"), "5,5,5,5,5,5");
    EXPECT_EQ(t.field("DiceColorDot"), "1,2,3,3,5,6");

    t.tap("SettingsColorOneDiceFrame");
    EXPECT_EQ(s.ColorPick, 0);
    t.tap("SettingsFrameColorDot");  // works with the picker open, and closes it
    EXPECT_EQ(s.DiceColorSystem, 2);
    t.frames(1);
    EXPECT_EQ(s.ColorPick, -1);
    t.tap("SettingsColorOneDiceFrame");
    t.tap("SettingsColorPickDice12");
    EXPECT_EQ(s.DiceColorOne, 12);
    EXPECT_EQ(s.DiceColorSystem, 1);
    EXPECT_EQ(t.field("DiceColor"), "12,12,12,12,12,12");
    t.frames(1);
    EXPECT_EQ(t.app.engine.findFirst("SettingsColorOneDice1")->sprite, "spr_SettingsDiceC12");
}

TEST_F(Settings, EachPickerOpensAtItsFrameAndTheSameFrameClosesIt) {
    const char* frames[7] = {"SettingsColorOneDiceFrame",  "SettingsColorDotDiceFrame1",
                             "SettingsColorDotDiceFrame2", "SettingsColorDotDiceFrame3",
                             "SettingsColorDotDiceFrame4", "SettingsColorDotDiceFrame5",
                             "SettingsColorDotDiceFrame6"};
    const float panelX[7] = {58, 234, 298, 362, 424, 488, 504};
    for (int pick = 0; pick < 7; ++pick) {
        t.tap(frames[pick]);  // replaces the one open before
        EXPECT_EQ(s.ColorPick, pick);
        EXPECT_EQ(x("SettingsColorPickBack"), panelX[pick]) << pick;
        EXPECT_TRUE(t.app.engine.findFirst("SettingsFullScreenBack")->visible);
        EXPECT_LE(
            x("SettingsColorPickBack") + t.app.engine.findFirst("SettingsColorPickBack")->width,
            720);
    }
    t.tap(frames[6]);
    EXPECT_EQ(s.ColorPick, -1);
    t.frames(2);
    EXPECT_EQ(s.ColorPick, -1);
    EXPECT_FALSE(t.app.engine.findFirst("SettingsFullScreenBack")->visible);
}

// The panel lies over controls that ignore taps while it is open, so a choice changes
// nothing but the colour and the system of its picker.
TEST_F(Settings, EveryChoiceOfEveryPickerSetsOnlyItsColourAndSystem) {
    const char* frames[7] = {"SettingsColorOneDiceFrame",  "SettingsColorDotDiceFrame1",
                             "SettingsColorDotDiceFrame2", "SettingsColorDotDiceFrame3",
                             "SettingsColorDotDiceFrame4", "SettingsColorDotDiceFrame5",
                             "SettingsColorDotDiceFrame6"};
    for (int pick = 0; pick < 7; ++pick) {
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(testing::Message() << "picker " << pick << " colour " << k);
            t.tap(frames[pick]);
            char choice[32];
            std::snprintf(choice, sizeof choice, "SettingsColorPickDice%02d", k);
            t.tap(choice);
            t.frames(6);
            EXPECT_EQ(s.ColorPick, -1);
            EXPECT_EQ(s.DiceColorSystem, pick == 0 ? 1 : 2);
            EXPECT_EQ(pick == 0 ? s.DiceColorOne : s.DiceColorDot[pick], k);
            EXPECT_EQ(s.DiceColor[pick == 0 ? 1 : pick], k);
            EXPECT_EQ(s.SettingsLayoutTheme, 0);
            EXPECT_EQ(s.SettingsLayoutLeftRight, 1);
            EXPECT_EQ(s.SettingsLanguage, "EN");
            EXPECT_FALSE(t.dialogs.open());
        }
    }
}

// With a picker open a tap closes it one frame later; only the controls that work with a
// picker open act on that tap.
TEST(SettingsPicker, WithAPickerOpenTheTapOnlyClosesItExceptWhereItWorksAnyway) {
    const struct {
        const char* control;
        bool acts;
    } cases[] = {{"SettingsLayoutLeft", false},
                 {"SettingsCaptionSlovenscina", false},
                 {"SettingsOP1", false},
                 {"ToolbarSettingsCancel", false},
                 {"SettingsButtonPlayerLogin", false},
                 {"SettingsButtonPlayerRegister", false},
                 {"SettingsTheme02", true},
                 {"SettingsFrameColorDot", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        TestApp fresh;
        fresh.start();
        fresh.frames(11);
        fresh.app.player.PlayersOther[0] = {17, 1, 0, 0, 0, 0, "Ana", "pw", ""};
        // a change written at once would tell of the missing keyring: told already
        fresh.app.player.PasswordsForThisRunTold = 1;
        fresh.tap("WellcomeButtonSettings");
        fresh.tap("SettingsColorOneDiceFrame");  // its panel covers none of the controls
        ASSERT_EQ(fresh.app.settings.ColorPick, 0);
        const App& a = fresh.app;
        const auto before = std::make_tuple(
            a.settings.SettingsLayoutLeftRight, a.settings.SettingsLanguage, a.player.PlayerName,
            a.settings.SettingsLayoutTheme, a.settings.DiceColorSystem);
        fresh.tap(c.control);
        EXPECT_EQ(fresh.app.settings.ColorPick, 0) << "closes only on the next frame";
        fresh.frames(1);
        EXPECT_EQ(fresh.app.settings.ColorPick, -1);
        EXPECT_EQ(fresh.app.engine.room(), "room_Settings");
        EXPECT_FALSE(fresh.dialogs.open());
        const auto after = std::make_tuple(
            a.settings.SettingsLayoutLeftRight, a.settings.SettingsLanguage, a.player.PlayerName,
            a.settings.SettingsLayoutTheme, a.settings.DiceColorSystem);
        EXPECT_EQ(before != after, c.acts);
    }
}

TEST_F(Settings, TheHelpControlWorksWithAPickerOpenAndRemembersTheWelcomeScreen) {
    t.tap("SettingsColorOneDiceFrame");
    t.tap("ToolbarSettingsHelp");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_HelpMain");
    EXPECT_EQ(t.app.shell.HelpIzWellcome, 1);
}

TEST_F(Settings, OtherPlayersAreListedInTheirBoxesAndPickedByATap) {
    PlayerState& p = t.app.player;
    p.PlayerZPN = 5;
    p.PlayerName = "Bor";
    p.PlayersOther[0] = {17, 1, 0, 0, 0, 0, "Ana", "pw", ""};
    p.PlayersOther[1] = {23, 2, 0, 0, 0, 0, "A very long player name indeed", "pw", ""};
    t.frames(1);
    EXPECT_EQ(t.canvas.texts(" Bor").size(), 1u);
    EXPECT_EQ(t.canvas.texts(" ZPN: 5").size(), 1u);
    const auto longName = t.canvas.texts("A very long player name indeed");
    ASSERT_EQ(longName.size(), 1u);
    EXPECT_EQ(longName[0].style.maxWidth, 300 - 24);

    t.tap("SettingsOP5");  // an empty place does nothing
    EXPECT_EQ(p.PlayerName, "Bor");
    t.tap("SettingsOP1");
    EXPECT_EQ(p.PlayerName, "Ana");
    EXPECT_EQ(p.PlayerZPN, 17);
    t.frames(1);
    EXPECT_EQ(t.canvas.texts(" ZPN: 17").size(), 1u);
    // the player before is kept in the list, and the switch is written at once
    EXPECT_EQ(t.canvas.texts("Bor").size(), 1u);
    const auto stored = t.files.read("Zubrel.sav");
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("SavedPlayerName=\"Ana\""), std::string::npos) << *stored;
}

TEST_F(Settings, TheUnregisteredPlayerShowsNRAndNotRegistered) {
    EXPECT_EQ(t.canvas.texts(" NR").size(), 1u);
    EXPECT_EQ(t.canvas.texts(" Not registered").size(), 1u);
    t.tap("SettingsCaptionSlovenscina");
    EXPECT_EQ(t.canvas.texts(" Not registered").size(), 1u);
}

TEST_F(Settings, TheThirdTapOnThePlayerNumberTurnsOnDebugModeAndEachLaterTapTellsIt) {
    t.tap("SettingsTextPlayerZPN");
    t.tap("SettingsTextPlayerZPN");
    EXPECT_EQ(t.app.shell.DebugMode, 2);
    EXPECT_FALSE(t.dialogs.open());
    for (int tap = 3; tap <= 4; ++tap) {
        t.tap("SettingsTextPlayerZPN");
        EXPECT_EQ(t.app.shell.DebugMode, tap);
        ASSERT_TRUE(t.dialogs.blocking());
        EXPECT_EQ(t.dialogs.caption(), "Debug mode");
        EXPECT_TRUE(t.dialogs.confirm());
    }
}

TEST_F(Settings, LoginAndRegisterOpenTheLoginPrompt) {
    t.network.set(true);
    for (const char* control : {"SettingsButtonPlayerLogin", "SettingsButtonPlayerRegister"}) {
        t.tap(control);
        ASSERT_TRUE(t.dialogs.open()) << control;
        EXPECT_EQ(t.dialogs.kind(), DialogKind::Login);
        EXPECT_TRUE(t.dialogs.cancel());
        t.frames(1);
    }
}

// A tournament game under way is the current player's: every way to another player asks
// first, No changes nothing, and Yes ends the tournament game as it switches.
TEST_F(Settings, SwitchingPlayerDuringATournamentGameAsksFirst) {
    t.network.set(true);
    PlayerState& p = t.app.player;
    TournamentState& ts = t.app.tournament;
    p.PlayerZPN = 5;
    p.PlayerName = "Bor";
    p.PlayersOther[0] = {17, 1, 0, 0, 0, 0, "Ana", "pw", ""};
    const char* quit = "Quit tournament game?#The game goes on for the other player,#just for fun.";
    for (const char* control :
         {"SettingsButtonPlayerLogin", "SettingsButtonPlayerRegister", "SettingsOP1"}) {
        SCOPED_TRACE(control);
        ts.TournamentPlay = 1;
        ts.TournamentGameID = 77;
        t.tap(control);
        ASSERT_TRUE(t.dialogs.open());
        EXPECT_EQ(t.dialogs.caption(), quit);
        t.dialogs.answerYesNo(false);
        t.frames(1);
        EXPECT_FALSE(t.dialogs.open());
        EXPECT_EQ(p.PlayerZPN, 5);
        EXPECT_EQ(ts.TournamentPlay, 1);

        t.tap(control);
        t.dialogs.answerYesNo(true);
        t.frames(1);
        if (std::string(control) == "SettingsOP1") {
            EXPECT_EQ(p.PlayerName, "Ana");
            EXPECT_EQ(ts.TournamentPlay, 0);
            EXPECT_EQ(ts.TournamentGameID, 0);
            continue;
        }
        // The prompt follows; the tournament game ends only when another player comes in.
        ASSERT_TRUE(t.dialogs.open());
        EXPECT_EQ(t.dialogs.kind(), DialogKind::Login);
        EXPECT_TRUE(t.dialogs.cancel());
        t.frames(1);
        EXPECT_EQ(ts.TournamentPlay, 1);
    }
    // A tournament game saved and waiting only for its link asks nothing.
    while (t.dialogs.open()) t.dialogs.confirm();  // the keyring's notice of the switch
    ts.TournamentPlay = 1;
    t.app.net.TournamentGameLocalID = 3;
    t.tap("SettingsOP1");
    EXPECT_EQ(p.PlayerName, "Bor");
    EXPECT_EQ(ts.TournamentPlay, 1);
}

TEST(SettingsReturn, BackGoesToWhereTheScreenWasOpenedFrom) {
    // from the game screen's toolbar: the running game continues
    TestApp t;
    t.start("room_Game");
    t.frames(1);
    t.app.shell.SettingsIzWellcome = 1;  // left over from an earlier visit
    t.tap("ToolbarSettings");
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_Settings");
    EXPECT_EQ(t.app.shell.SettingsIzWellcome, 0);
    t.app.game.GameStart = 1;
    t.tap("SettingsColorOneDiceFrame");
    t.tap("ToolbarSettingsCancel");  // does nothing while a picker is open
    t.frames(2);
    EXPECT_EQ(t.app.engine.room(), "room_Settings");
    t.tap("ToolbarSettingsHelp");
    t.frames(1);
    EXPECT_EQ(t.app.shell.HelpIzWellcome, 0);
    t.app.engine.gotoRoom("room_Settings");
    t.frames(1);
    EXPECT_EQ(t.app.settings.ColorPick, -1) << "entry closes any picker";
    t.tap("SettingsCaptionSlovenscina");
    t.tap("ToolbarSettingsCancel");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
    EXPECT_EQ(t.app.game.GameStart, 0);
    core::resetState(t.app);
    storage::loadSettings(t.app);
    EXPECT_EQ(t.app.settings.SettingsLanguage, "SL");
}

// Each change is in the file as soon as it is made: help, the way out that does not
// pass the back control, loses nothing.
TEST_F(Settings, EachChangeIsWrittenWhenItIsMadeAndSurvivesLeavingThroughHelp) {
    struct Change {
        std::vector<const char*> taps;
        const char* key;
        const char* value;
    };
    const std::vector<Change> changes = {
        {{"SettingsCaptionSlovenscina"}, "SavedSettingsLanguage", "SL"},
        {{"SettingsLayoutLeft"}, "SavedSettingsLayoutLeftRight", "2"},
        {{"SettingsFrameColorDot"}, "SavedDiceColorSystem", "2"},
        {{"SettingsColorDotDiceFrame2", "SettingsColorPickDice09"}, "SavedDiceColorDot02", "9"},
        {{"SettingsColorOneDiceFrame", "SettingsColorPickDice07"}, "SavedDiceColorOne", "7"},
        {{"SettingsScorePreview"}, "SavedSettingsScorePreview", "1"},
    };
    for (const Change& c : changes) {
        for (const char* name : c.taps) {
            t.tap(name);
            t.frames(20);  // a picked colour closes its picker
        }
        const IniDoc doc = IniDoc::parse(t.files.read(kSaveFile).value_or(""));
        EXPECT_EQ(doc.get("R0", c.key), c.value) << c.key;
    }
    t.tap("ToolbarSettingsHelp");
    ASSERT_EQ(t.app.engine.room(), "room_HelpMain");

    TestApp next;
    next.files.write(kSaveFile, t.files.read(kSaveFile).value_or(""));
    next.start();
    EXPECT_EQ(next.app.settings.SettingsLanguage, "SL");
    EXPECT_EQ(next.app.settings.SettingsLayoutLeftRight, 2);
    EXPECT_EQ(next.app.settings.DiceColorOne, 7);
    EXPECT_EQ(next.app.settings.DiceColorSystem, 1);
    EXPECT_EQ(next.app.settings.DiceColorDot[2], 9);
    EXPECT_EQ(next.app.settings.SettingsScorePreview, 1);
}

}  // namespace
}  // namespace zubrel::test

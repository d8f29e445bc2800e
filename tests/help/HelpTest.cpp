// The help screens: the ways between them, the way back to where help was opened, the
// rows page and its detail page, and both languages.
#include <gtest/gtest.h>

#include "help/HelpRows.h"
#include "help/HelpWrap.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

void enter(TestApp& t, const std::string& room) {
    t.app.engine.gotoRoom(room);
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), room);
}

TEST(Help, EveryLinkAndBackControlLeadsToItsPage) {
    const struct {
        const char* from;
        const char* control;
        const char* to;
    } ways[] = {
        {"room_HelpMain", "HelpMainRollingDice", "room_HelpRollingDice"},
        {"room_HelpMain", "HelpMainScoringTable", "room_HelpScoringTable"},
        {"room_HelpMain", "HelpMainBestPlay", "room_HelpBestPlay"},
        {"room_HelpBestPlay", "ToolbarHelpBPBack", "room_HelpMain"},
        {"room_HelpRollingDice", "ToolbarHelpRDBack", "room_HelpMain"},
        {"room_HelpScoringTable", "HelpSTColumns", "room_HelpTableColumns"},
        {"room_HelpScoringTable", "HelpSTRows", "room_HelpTableRows"},
        {"room_HelpScoringTable", "ToolbarHelpSTBack", "room_HelpMain"},
        {"room_HelpTableColumns", "ToolbarHelpTCBack", "room_HelpScoringTable"},
        {"room_HelpTableRows", "ToolbarHelpTRBack", "room_HelpScoringTable"},
        {"room_HelpTableRows", "HelpTRText05", "room_HelpTableRowsDetails01"},
        {"room_HelpTableRowsDetails01", "ToolbarHelpTRDBack", "room_HelpTableRows"},
    };
    TestApp t;
    t.start("room_HelpMain");
    for (const auto& w : ways) {
        SCOPED_TRACE(w.control);
        enter(t, w.from);
        t.tap(w.control);
        t.frames(1);
        EXPECT_EQ(t.app.engine.room(), w.to);
        EXPECT_EQ(t.app.shell.RoomName, w.to);
    }
}

TEST(Help, FromTheGameMenuTheReturnFindsTheSameGame) {
    TestApp t;
    t.start("room_Game");
    t.tap("ButtonRoll");
    t.frames(40);
    const GameState before = t.app.game;
    ASSERT_EQ(before.NumberRolls, 1);
    t.tap("ToolbarMenu");
    t.frames(10);
    t.tap("ToolbarHelpN");
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_HelpMain");
    EXPECT_EQ(t.app.shell.HelpIzWellcome, 0);
    t.tap("HelpMainScoringTable");
    t.frames(1);
    t.tap("ToolbarHelpSTBack");
    t.frames(1);
    t.tap("ToolbarHelpMainCancel");
    t.frames(2);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
    EXPECT_EQ(t.app.game.GameStart, 0);
    EXPECT_EQ(t.app.game.NumberRolls, 1);
    EXPECT_EQ(t.app.game.DiceTable, before.DiceTable);
    EXPECT_EQ(t.app.game.MainTable, before.MainTable);
}

TEST(Help, FromTheWelcomeScreenDirectlyOrThroughSettingsTheReturnGoesBackThere) {
    for (const bool viaSettings : {false, true}) {
        SCOPED_TRACE(viaSettings ? "through settings" : "directly");
        TestApp t;
        t.start();
        t.frames(11);
        if (viaSettings) {
            t.tap("WellcomeButtonSettingsIcon");
            t.frames(1);
            t.tap("ToolbarSettingsHelp");
        } else {
            t.tap("WellcomeButtonHelpIcon");
        }
        t.frames(1);
        ASSERT_EQ(t.app.engine.room(), "room_HelpMain");
        t.tap("ToolbarHelpMainCancel");
        t.frames(1);
        EXPECT_EQ(t.app.engine.room(), "room_Wellcome");
    }
}

struct Detail {
    int row;
    const char* language;
    const char* title;
    const char* line;
    float labelY;
};

TEST(Help, ARowChosenOnTheRowsPageIsExplainedOnTheDetailPage) {
    const Detail cases[] = {
        {12, "EN", "Help - straight", "1 + 2 + 3 + 4 + 5 = 15 + 20 = 35", 372},
        {12, "SL", "Pomoč - straight", "1 + 2 + 3 + 4 + 5 = 15 + 20 = 35", 372},
        {1, "EN", "Help - ones", "4 x 1 = 4", 300},
        {4, "SL", "Pomoč - štirke", "3 x 4 = 12", 300},
        {7, "SL", "Pomoč - prva vsota", "3+6+9+12+15+18 = 63+30 = 93", 336},
        {10, "EN", "Help - second sum", "3 * (26 - 9) = 3 * 17 = 51", 372},
        {14, "EN", "Help - poker", "4 + 4 + 4 + 4 = 16 + 40 = 56", 396},
        {17, "SL", "Pomoč - skupna vsota", "98 + 48 + 247 = 393", 300},
    };
    for (const Detail& c : cases) {
        SCOPED_TRACE(c.title);
        TestApp t;
        t.app.settings.SettingsLanguage = c.language;
        t.start("room_HelpTableRows");
        t.frames(1);
        char image[20];
        std::snprintf(image, sizeof image, "HelpTRImage%02d", c.row);
        t.tap(image);
        t.frames(1);
        ASSERT_EQ(t.app.engine.room(), "room_HelpTableRowsDetails01");
        EXPECT_EQ(t.app.shell.HelpTRDNumber, c.row);
        EXPECT_EQ(t.canvas.texts(c.title).size(), 1u);
        EXPECT_EQ(t.canvas.texts(c.line).size(), 1u);
        EXPECT_EQ(t.canvas.sprites("spr_HelpTableRows").at(0).frame, c.row - 1);
        EXPECT_EQ(t.canvas.sprites("spr_HelpTableRowsExample").at(0).frame, c.row - 1);
        const auto label = t.canvas.texts(std::string(c.language) == "SL" ? "Primer:" : "Example:");
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].y, c.labelY);
        EXPECT_EQ(t.canvas.texts(c.line)[0].y, c.labelY + 60);
        EXPECT_EQ(t.canvas.sprites("spr_HelpTableRowsExample")[0].y, c.labelY + 60 + 76);
        // the box grows with its explanation and stops above the label
        const auto box = t.canvas.sprites("spr_HelpBox").at(0);
        EXPECT_EQ(box.yscale, helpRowBoxScale(c.row));
        EXPECT_LT(box.y + 180 * box.yscale, c.labelY);
        EXPECT_FALSE(helpRowExplanation(t.app, c.row).empty());
    }
}

TEST(Help, TitlesLinksAndRowNamesFollowTheLanguage) {
    const struct {
        const char* room;
        const char* en[3];
        const char* sl[3];
    } pages[] = {
        {"room_HelpMain",
         {"Help", "- Rolling dice", "- Scoring the table"},
         {"Pomoč", "- Vrtenje kocke", "- Vpis v tabelo"}},
        {"room_HelpScoringTable",
         {"Help - scoring the table", "- Table columns", "- Table rows"},
         {"Pomoč - vpis v tabelo", "- Stolpci tabele", "- Vrstice tabele"}},
        {"room_HelpTableRows",
         {"Help - table rows", "First sum", "Total sum"},
         {"Pomoč - vrstice tabele", "Prva vsota", "Skupna vsota"}},
        {"room_HelpTableColumns",
         {"Help - table columns", "Optional", "Mark"},
         {"Pomoč - stolpci tabele", "Poljubno", "Napoved"}},
        {"room_HelpRollingDice",
         {"Help - rolling dice", "Help - rolling dice", "Help - rolling dice"},
         {"Pomoč - met kocke", "Pomoč - met kocke", "Pomoč - met kocke"}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.room);
        TestApp t;
        t.start(p.room);
        t.frames(1);
        for (const char* text : p.en) EXPECT_EQ(t.canvas.texts(text).size(), 1u) << text;
        for (const char* text : p.sl) EXPECT_EQ(t.canvas.texts(text).size(), 0u) << text;
        t.app.settings.SettingsLanguage = "SL";
        t.frames(1);
        for (const char* text : p.sl) EXPECT_EQ(t.canvas.texts(text).size(), 1u) << text;
        for (const char* text : p.en) EXPECT_EQ(t.canvas.texts(text).size(), 0u) << text;
    }
}

TEST(Help, TitlesLowerTheSlovenianCapitalsToo) {
    EXPECT_EQ(helpLower("Šestke ČŽ Total"), "šestke čž total");
}

}  // namespace
}  // namespace zubrel::test

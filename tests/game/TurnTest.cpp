#include "GameFixture.h"
#include "game/Dice.h"
#include "game/Table.h"
#include "game/Turn.h"

namespace zubrel::test {
namespace {

using RollTest = GameFixture;
using TurnTest = GameFixture;
using UndoTest = GameFixture;

TEST_F(RollTest, SettlesAfterThirtyFramesAndTakesInputAfterFifteenMore) {
    t.tap("ButtonRoll");
    EXPECT_EQ(g.DiceRolling, 1);
    EXPECT_EQ(g.DiceTable, (std::array<int, 5>{-2, -2, -2, -2, -2}));
    EXPECT_EQ(g.DiceRollFaze, (std::array<int, 5>{1, 1, 1, 1, 1}));
    t.frames(29);
    EXPECT_EQ(g.NumberRolls, 0);
    EXPECT_EQ(g.DiceTable[0], -2);
    t.frames(1);
    EXPECT_EQ(g.NumberRolls, 1);
    EXPECT_EQ(g.DiceTable, g.DiceTableF);
    EXPECT_EQ(g.DiceTableBackup, g.DiceTable);
    for (int f : g.DiceTable) EXPECT_TRUE(f >= 1 && f <= 6);
    // the animation ran through its phases on the way
    for (int p : g.DiceRollFaze) EXPECT_EQ(p, 3);
    t.frames(14);
    EXPECT_EQ(g.DiceRolling, 1);
    t.tap("ButtonDice_0");  // still blocked
    EXPECT_EQ(g.DiceTableRollEnable[0], 1);
    EXPECT_EQ(g.DiceRolling, 0);
}

TEST_F(RollTest, HeldDiceKeepTheirFacesAndAFourthRollIsRefused) {
    roll();
    const auto first = g.DiceTable;
    for (int i = 0; i < 5; ++i) t.tap(diceName(i));
    EXPECT_EQ(g.DiceTableRollEnable, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(g.DiceTableRollEnableBackup, g.DiceTableRollEnable);
    roll();
    EXPECT_EQ(g.NumberRolls, 2);
    EXPECT_EQ(g.DiceTable, first);
    t.tap("ButtonDice_2");
    roll();
    EXPECT_EQ(g.NumberRolls, 3);
    t.tap("ButtonRoll");
    EXPECT_EQ(g.DiceRolling, 0);
    EXPECT_EQ(g.NumberRolls, 3);
}

TEST_F(RollTest, RefusedWhileADialogOrTheMenuIsOpen) {
    t.app.shell.DialogMessage = 2;
    t.tap("ButtonRoll");
    EXPECT_EQ(g.DiceRolling, 0);
    t.app.shell.DialogMessage = -1;
    t.app.shell.MenuExt = 1;
    t.tap("ButtonRoll");
    EXPECT_EQ(g.DiceRolling, 0);
    t.frames(50);
    EXPECT_EQ(g.NumberRolls, 0);
}

TEST_F(TurnTest, CellsWaitForTheFirstRollThenTakeTheDice) {
    tapCell(1, 4);
    EXPECT_EQ(cell(1, 4), kCodeOpen);
    EXPECT_EQ(g.NumberEnters, 0);
    rollWith({5, 5, 1, 5, 2});
    tapCell(1, 4);
    EXPECT_EQ(cell(1, 4), 15);
    EXPECT_EQ(g.NumberEnters, 1);
    EXPECT_EQ(g.NumberRolls, 0);
    EXPECT_EQ(g.UndoEnable, 1);
    EXPECT_EQ(g.DiceTable, (std::array<int, 5>{-1, -1, -1, -1, -1}));
    // blank dice take no holds
    t.tap("ButtonDice_0");
    EXPECT_EQ(g.DiceTableRollEnable[0], 1);
    // a cell with a value or a locked one ignores taps
    rollWith({1, 1, 1, 1, 1});
    tapCell(1, 4);
    tapCell(0, 3);
    EXPECT_EQ(cell(1, 4), 15);
    EXPECT_EQ(cell(0, 3), kCodeLocked);
    EXPECT_EQ(g.NumberEnters, 1);
}

TEST_F(TurnTest, MarkColumnClosesAfterTheSecondRollAndReopensAfterTheEntry) {
    roll();
    EXPECT_EQ(cell(3, 0), kCodeAnnounceable);
    roll();
    for (int r = 0; r < 17; ++r) EXPECT_EQ(cell(3, r), kCodeLocked) << r;
    tapCell(3, 0);
    EXPECT_EQ(g.Napoved, 0);
    tapCell(0, 0);
    for (int r = 0; r < 17; ++r) EXPECT_EQ(cell(3, r), kCodeAnnounceable) << r;
    EXPECT_EQ(cell(0, 1), kCodeOpen);
}

TEST_F(TurnTest, AnnouncementThenEntryInTheSameTurn) {
    roll();
    tapCell(3, 5);
    EXPECT_EQ(g.Napoved, 1);
    EXPECT_EQ(cell(3, 5), kCodeOpen);
    EXPECT_EQ(cell(1, 0), kCodeLocked);
    EXPECT_EQ(cell(3, 4), kCodeLocked);
    tapCell(1, 0);  // only the announced cell takes the dice
    EXPECT_EQ(g.NumberEnters, 0);
    roll();
    EXPECT_EQ(cell(3, 5), kCodeOpen);  // an announcement keeps the Mark cell open
    rollWith({6, 6, 6, 2, 6});
    tapCell(3, 5);
    EXPECT_EQ(cell(3, 5), 24);
    EXPECT_EQ(cell(3, 6), 24);
    EXPECT_EQ(g.NumberEnters, 1);
    EXPECT_EQ(g.VpisNapoved, 1);
    EXPECT_EQ(g.Napoved, 0);
    EXPECT_EQ(cell(3, 4), kCodeAnnounceable);
    EXPECT_EQ(cell(1, 0), kCodeOpen);
    EXPECT_EQ(cell(0, 0), kCodeOpen);
    EXPECT_EQ(cell(2, 14), kCodeOpen);
    EXPECT_EQ(g.Result, 24);
}

TEST_F(TurnTest, OnlyMarkLeftObligesAnAnnouncementAfterTheFirstRoll) {
    for (int c = 0; c < 3; ++c) g.MainTable[c].fill(0);
    g.NumberEnters = 39;
    roll();
    EXPECT_EQ(g.NumberRolls, 1);
    t.frames(1);
    EXPECT_EQ(t.app.engine.findFirst("ButtonRoll")->sprite, "spr_ButtonRoll_0");
    t.tap("ButtonRoll");
    EXPECT_EQ(g.DiceRolling, 0);
    tapCell(3, 14);
    roll();
    roll();
    EXPECT_EQ(g.NumberRolls, 3);
    tapCell(3, 14);
    EXPECT_EQ(g.NumberEnters, 40);
    EXPECT_TRUE(hasValue(cell(3, 14)));
}

TEST_F(TurnTest, TypeOneGamePlaysOnlyTheOptionalColumn) {
    t.tap("ToolbarGameNewType1");
    EXPECT_EQ(g.GameType, 1);
    EXPECT_FALSE(t.app.engine.findFirst(cellName(0, 0))->visible);
    EXPECT_FALSE(t.app.engine.findFirst("TableIconH04")->visible);
    EXPECT_TRUE(t.app.engine.findFirst("TableIconH02")->visible);
    roll();
    game::tapCell(t.app, 0, 0);
    game::tapCell(t.app, 3, 0);
    game::tapCell(t.app, 2, 14);
    EXPECT_EQ(g.NumberEnters, 0);
    EXPECT_EQ(g.Napoved, 0);
    for (int r : {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14}) {
        if (g.NumberRolls == 0) roll();
        tapCell(1, r);
    }
    EXPECT_EQ(g.NumberEnters, 13);
    EXPECT_EQ(g.Result, g.MainTable[1][16]);
    EXPECT_EQ(game::freeColumnsFilled(t.app), 0);
    EXPECT_EQ(g.MainTable[0][0], kCodeOpen);
    t.tap("ButtonRoll");
    EXPECT_EQ(g.DiceRolling, 0);
    EXPECT_EQ(t.app.engine.findFirst("ButtonRoll")->sprite, "spr_ButtonRoll_0");
    t.frames(1);
    EXPECT_EQ(g.SaveGameDBEnable, 1);
    EXPECT_EQ(g.GameSaveWindow, 1);
}

TEST_F(TurnTest, GameEndsTwoFramesAfterTheLastEntryUnlessUndone) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 17; ++r) g.MainTable[c][r] = 0;
    }
    g.MainTable[1][3] = kCodeOpen;
    g.NumberEnters = 51;
    rollWith({4, 4, 4, 1, 2});
    tapCell(1, 3);
    EXPECT_EQ(g.NumberEnters, 52);
    t.tap("ToolbarGameUndo");
    t.frames(3);
    EXPECT_EQ(g.SaveGameDBEnable, 0);
    EXPECT_EQ(g.NumberEnters, 51);
    tapCell(1, 3);
    t.frames(1);
    EXPECT_EQ(g.SaveGameDBEnable, 0);
    t.frames(1);
    EXPECT_EQ(g.SaveGameDBEnable, 1);
    EXPECT_EQ(t.app.engine.room(),
              t.app.engine.hasRoom("room_GameSave") ? "room_GameSave" : "room_Game");
}

TEST_F(TurnTest, NewGameDiscardsAnOrdinaryGameAndAsksDuringATournamentGame) {
    rollWith({1, 1, 1, 1, 1});
    tapCell(1, 0);
    t.tap("ToolbarGameNewN4");
    EXPECT_EQ(g.NumberEnters, 0);
    EXPECT_EQ(cell(1, 0), kCodeOpen);
    EXPECT_EQ(g.UndoEnable, 0);

    rollWith({1, 1, 1, 1, 1});
    tapCell(1, 0);
    t.app.tournament.TournamentPlay = 1;
    t.tap("ToolbarGameNewN1");
    EXPECT_EQ(t.app.shell.DialogMessage, 2);
    EXPECT_EQ(g.GameTypeIfStart, 1);
    EXPECT_EQ(g.NumberEnters, 1);
    game::quitTournamentAndStart(t.app);
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    EXPECT_EQ(t.app.tournament.TournamentPlay, 0);
    EXPECT_EQ(g.GameType, 1);
    EXPECT_EQ(g.NumberEnters, 0);
}

TEST_F(TurnTest, JustForFunClosesTheTournamentChoice) {
    t.app.shell.DialogMessage = 1;
    t.app.tournament.TournamentIForGame = 3;
    t.frames(1);
    t.tap("DialogMessageNewForFun");
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    EXPECT_EQ(t.app.tournament.TournamentIForGame, -1);
    t.frames(1);
    EXPECT_FALSE(t.app.engine.findFirst("DialogMessageNewForFun")->visible);
}

TEST_F(UndoTest, OrdinaryEntryRestoresTableDiceHoldsAndRolls) {
    rollWith({2, 2, 3, 4, 5});
    game::backUpDice(t.app);
    t.tap("ButtonDice_0");
    t.tap("ButtonDice_1");
    roll();
    const auto dice = g.DiceTable;
    const auto table = g.MainTable;
    tapCell(1, 1);
    t.tap("ToolbarGameUndoN");
    EXPECT_EQ(g.MainTable, table);
    EXPECT_EQ(g.Result, 0);
    EXPECT_EQ(g.NumberEnters, 0);
    EXPECT_EQ(g.NumberRolls, 2);
    EXPECT_EQ(g.DiceTable, dice);
    EXPECT_EQ(g.DiceTableRollEnable, (std::array<int, 5>{0, 0, 1, 1, 1}));
    EXPECT_EQ(g.UndoEnable, 0);
    // once the next roll completed, the entry stays
    tapCell(1, 1);
    roll();
    t.tap("ToolbarGameUndo");
    EXPECT_EQ(g.NumberEnters, 1);
}

TEST_F(UndoTest, AnnouncedEntryAfterTheFirstRollUndoesInTwoSteps) {
    roll();
    const auto before = g.MainTable;
    tapCell(3, 7);
    const auto announced = g.MainTable;
    const auto dice = g.DiceTable;
    tapCell(3, 7);
    EXPECT_EQ(g.NumberEnters, 1);
    t.tap("ToolbarGameUndo");
    EXPECT_EQ(g.MainTable, announced);
    EXPECT_EQ(g.Napoved, 1);
    EXPECT_EQ(g.NumberRolls, 1);
    EXPECT_EQ(g.DiceTable, dice);
    EXPECT_EQ(g.NumberEnters, 0);
    EXPECT_EQ(g.UndoEnable, 1);
    t.tap("ToolbarGameUndo");
    EXPECT_EQ(entries(g.MainTable), entries(before));
    EXPECT_EQ(g.Napoved, 0);
    EXPECT_EQ(g.UndoEnable, 0);
    t.tap("ToolbarGameUndo");
    EXPECT_EQ(entries(g.MainTable), entries(before));
    EXPECT_EQ(g.NumberRolls, 1);
}

TEST_F(UndoTest, AnnouncedEntryAfterTheThirdRollLeavesTheAnnouncementStanding) {
    roll();
    tapCell(3, 12);
    roll();
    roll();
    const auto announced = g.MainTable;
    tapCell(3, 12);
    t.tap("ToolbarGameUndoN");
    EXPECT_EQ(g.MainTable, announced);
    EXPECT_EQ(g.Napoved, 1);
    EXPECT_EQ(g.NumberRolls, 3);
    EXPECT_EQ(g.UndoEnable, 0);
    t.tap("ToolbarGameUndoN");
    EXPECT_EQ(g.Napoved, 1);
    EXPECT_EQ(cell(3, 12), kCodeOpen);
    tapCell(1, 0);
    EXPECT_EQ(g.NumberEnters, 0);
    tapCell(3, 12);
    EXPECT_EQ(g.NumberEnters, 1);
}

TEST_F(UndoTest, AnnouncementAloneIsUndoneUntilTheNextRoll) {
    roll();
    const auto before = g.MainTable;
    tapCell(3, 0);
    t.tap("ToolbarGameUndo");
    EXPECT_EQ(entries(g.MainTable), entries(before));
    EXPECT_EQ(g.Napoved, 0);
    tapCell(3, 0);
    roll();
    EXPECT_EQ(g.UndoEnable, 0);
    t.tap("ToolbarGameUndo");
    EXPECT_EQ(g.Napoved, 1);
}

}  // namespace
}  // namespace zubrel::test

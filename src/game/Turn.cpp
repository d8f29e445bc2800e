#include "game/Turn.h"

#include <string>

#include "game/Dice.h"
#include "game/GameNames.h"
#include "game/Scoring.h"
#include "game/Table.h"

namespace zubrel {

bool script_GameComplete(const App& app) {
    return app.game.NumberEnters >= app.game.GameType * app.game.MainTableRowsEnter;
}

void script_GameStart(App& app) {
    if (app.game.GameStart == 1) {
        setUpNewGame(app);
        if (app.hooks.newGameBegun) app.hooks.newGameBegun(app);
    }
    script_TabelaButtonEnableDisable(app);
}

void setUpNewGame(App& app) {
    auto& g = app.game;
    ++g.GamesSetUp;
    g.NumberEnters = 0;
    g.Result = 0;
    g.ResultBackup = 0;
    g.NumberRolls = 0;
    g.NumberRollsBackup = 0;
    g.Napoved = 0;
    g.VpisNapoved = 0;
    g.UndoEnable = 0;
    g.GameSaveWindow = 0;
    g.HintShown = 0;
    g.HintText.clear();
    g.Moves.clear();
    g.ReviewText.clear();
    script_TableInit(app);
    script_DiceInit(app);
}

void script_TabelaButtonEnableDisable(App& app) {
    showPartsOfGameType(app, [&app](const std::string& name) { return app.engine.find(name); });
}

void showPartsOfGameType(const App& app, const FindControls& find) {
    const bool four = app.game.GameType == 4;
    for (int c : {0, 2, 3}) {
        for (int r = 0; r < 17; ++r) {
            for (Control* cell : find(cellName(c, r))) cell->visible = four;
        }
    }
    for (const char* name :
         {"BackgroundPaper4", "BackgroundTable4", "TableIconH01", "TableIconH03", "TableIconH04"}) {
        for (Control* c : find(name)) c->visible = four;
    }
}

void script_TabelaCalc(App& app, int column, int row) {
    auto& g = app.game;
    if (g.DiceRolling != 0) return;
    if (g.NumberRolls <= 0 || !(g.GameType == 4 || column == 1)) return;
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows || isSumRow(row)) return;
    int& cell = g.MainTable[column][row];

    if (cell == kCodeOpen) {
        g.logMove(1, column, row);
        g.NumberEnters += 1;
        g.NumberRolls = 0;
        if (g.Napoved == 0) {
            script_TableBackup(app);
            g.VpisNapoved = 0;
        } else {
            script_TableBackupVpisPoNapovedi(app);
            g.VpisNapoved = 1;
        }
        g.Napoved = 0;
        script_TabelaCalcRow(app, column, row);
        script_DiceInit(app);
        if (column == 0 || column == 2) script_TableOpenNext(app, column, row);
        if (column == 3) {
            script_TableRestoreNapoved(app, column, row);
        } else {
            script_TableRestoreColumn4(app);
        }
        g.UndoEnable = 1;
        if (script_GameComplete(app)) {
            if (Control* c = app.engine.findFirst(cellName(column, row))) {
                c->setTimer(kTimerGameEnd, kGameEndFrames);
            }
        }
    } else if (cell == kCodeAnnounceable) {
        g.logMove(2, column, row);
        script_TableBackupNapoved(app);
        cell = kCodeOpen;
        g.Napoved = 1;
        script_TableNapoved(app, column, row);
        g.UndoEnable = 1;
    }
}

void script_GameUndo(App& app) {
    auto& g = app.game;
    if (g.UndoEnable != 1) return;
    // the move undone leaves the look back, with the rolls made after it
    while (!g.Moves.empty() && g.Moves.back().kind == 0) g.Moves.pop_back();
    if (!g.Moves.empty()) g.Moves.pop_back();
    script_DiceRestore(app);
    if (g.VpisNapoved == 1) {
        script_TableRestoreVpisPoNapovedi(app, -1, -1);
        g.VpisNapoved = 0;
        g.Napoved = 1;
        g.NumberEnters -= 1;
        if (g.NumberRolls >= 2) g.UndoEnable = 0;
    } else if (g.Napoved == 1) {
        script_TableRestoreNapoved(app, -1, -1);
        g.UndoEnable = 0;
        g.Napoved = 0;
    } else {
        script_TableRestore(app, -1, -1);
        g.NumberEnters -= 1;
        g.UndoEnable = 0;
        g.Napoved = 0;
    }
}

void script_GameSaveDialogOpen(App& app) {
    app.game.SaveGameDBEnable = 1;
    app.game.GameSaveWindow = 1;
    if (app.engine.hasRoom("room_GameSave")) app.engine.gotoRoom("room_GameSave");
}

void script_GameSaveOfferMissed(App& app) {
    if (script_GameComplete(app) && app.game.GameSaveWindow == 0) script_GameSaveDialogOpen(app);
}

void script_GameNewType(App& app, int type) {
    if (app.shell.DialogMessage != -1 || app.game.DiceRolling != 0) return;
    if (app.tournament.TournamentPlay == 1) {
        app.game.GameTypeIfStart = type;
        app.shell.DialogMessage = 2;
        return;
    }
    app.game.GameStart = 1;
    app.game.GameType = type;
    script_GameStart(app);
}

void script_GameQuitTournamentAndStart(App& app) {
    app.shell.DialogMessage = -1;
    app.tournament.TournamentPlay = 0;
    app.game.GameStart = 1;
    app.game.GameType = app.game.GameTypeIfStart;
    script_GameStart(app);
}

void script_GameJustForFun(App& app) {
    app.tournament.TournamentIForGame = -1;
    app.shell.DialogMessage = -1;
}

}  // namespace zubrel

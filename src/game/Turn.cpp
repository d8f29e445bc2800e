#include "game/Turn.h"

#include <string>

#include "core/Rooms.h"
#include "game/Dice.h"
#include "game/GameNames.h"
#include "game/Scoring.h"
#include "game/Table.h"

namespace zubrel {

bool game::isComplete(const App& app) {
    return app.game.NumberEnters >= app.game.GameType * app.game.MainTableRowsEnter;
}

void game::start(App& app) {
    if (app.game.GameStart == 1) {
        setUpNewGame(app);
        if (app.hooks.newGameBegun) app.hooks.newGameBegun(app);
    }
    game::updateCellControls(app);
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
    // any new game ends a duel; a duel's own begins as one
    app.duel.DuelOn = 0;
    app.duel.DuelOver = 0;
    app.duel.DuelEndShown = 0;
    app.duel.DuelTurn = 0;
    game::resetTable(app);
    game::resetDice(app);
}

void game::updateCellControls(App& app) {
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

void game::tapCell(App& app, int column, int row) {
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
            game::backUpTable(app);
            g.VpisNapoved = 0;
        } else {
            game::backUpBeforeAnnouncedEntry(app);
            g.VpisNapoved = 1;
        }
        g.Napoved = 0;
        game::scoreRow(app, column, row);
        game::resetDice(app);
        if (column == 0 || column == 2) game::openNextCell(app, column, row);
        if (column == 3) {
            game::restoreBeforeAnnouncement(app, column, row);
        } else {
            game::reopenMarkColumn(app);
        }
        g.UndoEnable = 1;
        if (game::isComplete(app)) {
            if (Control* c = app.engine.findFirst(cellName(column, row))) {
                c->setTimer(kTimerGameEnd, kGameEndFrames);
            }
        }
    } else if (cell == kCodeAnnounceable) {
        g.logMove(2, column, row);
        game::backUpBeforeAnnouncement(app);
        cell = kCodeOpen;
        g.Napoved = 1;
        game::announce(app, column, row);
        g.UndoEnable = 1;
    }
}

void game::undo(App& app) {
    auto& g = app.game;
    if (g.UndoEnable != 1) return;
    // the move undone leaves the look back, with the rolls made after it
    while (!g.Moves.empty() && g.Moves.back().kind == 0) g.Moves.pop_back();
    if (!g.Moves.empty()) g.Moves.pop_back();
    game::restoreDice(app);
    if (g.VpisNapoved == 1) {
        game::restoreBeforeAnnouncedEntry(app, -1, -1);
        g.VpisNapoved = 0;
        g.Napoved = 1;
        g.NumberEnters -= 1;
        if (g.NumberRolls >= 2) g.UndoEnable = 0;
    } else if (g.Napoved == 1) {
        game::restoreBeforeAnnouncement(app, -1, -1);
        g.UndoEnable = 0;
        g.Napoved = 0;
    } else {
        game::restoreTable(app, -1, -1);
        g.NumberEnters -= 1;
        g.UndoEnable = 0;
        g.Napoved = 0;
    }
}

void game::openSaveDialog(App& app) {
    if (app.duel.DuelOn == 1) return;  // a duel's table is never saved
    app.game.SaveGameDBEnable = 1;
    app.game.GameSaveWindow = 1;
    if (app.engine.hasRoom(rooms::gameSave)) app.engine.gotoRoom(rooms::gameSave);
}

void game::offerMissedSave(App& app) {
    if (game::isComplete(app) && app.game.GameSaveWindow == 0) game::openSaveDialog(app);
}

void game::newGameOfType(App& app, int type) {
    if (app.shell.DialogMessage != -1 || app.game.DiceRolling != 0) return;
    if (app.duel.DuelOn == 1 && app.duel.DuelOver == 0) {
        app.duel.DuelNewTypeAsked = type;  // the duel asks first
        return;
    }
    if (app.tournament.TournamentPlay == 1) {
        app.game.GameTypeIfStart = type;
        app.shell.DialogMessage = 2;
        return;
    }
    app.game.GameStart = 1;
    app.game.GameType = type;
    game::start(app);
}

void game::quitTournamentAndStart(App& app) {
    app.shell.DialogMessage = -1;
    app.tournament.TournamentPlay = 0;
    app.game.GameStart = 1;
    app.game.GameType = app.game.GameTypeIfStart;
    game::start(app);
}

void game::playJustForFun(App& app) {
    app.tournament.TournamentIForGame = -1;
    app.shell.DialogMessage = -1;
}

}  // namespace zubrel

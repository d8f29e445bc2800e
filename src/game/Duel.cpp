/*
 * Runs a duel by playing the ordinary game on one board at a time. beginDuel() sets up a game and
 * copies it to away; swapDuelBoards() exchanges the two boards and flips DuelTurn, so the rules
 * that work on app.game serve both sides. tallyDuel() reads DuelTurn to tell whose board is where,
 * so it has to follow a change of boards. finishDuel() brings the player's board back before it
 * marks the end.
 */
#include "game/Duel.h"

#include <utility>

#include "core/shell/Text.h"
#include "game/Turn.h"

namespace zubrel {

bool game::duelRunning(const App& app) {
    return app.duel.DuelOn == 1 && app.duel.DuelOver == 0;
}

void game::openDuelChoice(App& app) {
    // Any DialogMessage but -1, a roll under way or an open platform dialog drops the request
    // without a word; a tournament game gets an explanation instead.
    if (app.shell.DialogMessage != -1 || app.game.DiceRolling != 0 || app.pf.dialogs.open()) return;
    if (app.duel.DuelTurn == 1) return;
    if (app.tournament.TournamentPlay == 1) {
        app.pf.dialogs.showMessage(tr(app,
                                      "A duel cannot start during a tournament game.#Finish "
                                      "the tournament game first.",
                                      "Med turnirsko igro dvoboja ni mogoče začeti.#Najprej "
                                      "dokončaj turnirsko igro."));
        return;
    }
    app.duel.DuelChoiceType = app.game.GameType;
    app.duel.DuelChooser = 1;
}

void game::beginDuel(App& app, int gameType, int strength) {
    DuelState& d = app.duel;
    // A duel's game is set up as a new game is, without the tournament check: it is
    // never a tournament's. Setting it up also clears the turn and the end of any duel.
    app.game.GameType = gameType == 1 ? 1 : 4;
    app.game.GameStart = 1;
    setUpNewGame(app);
    game::updateCellControls(app);
    // Copied after the setup, so both sides start from the same fresh board. The duel's flags come
    // after it too, because the setup clears them.
    d.away = app.game;
    d.DuelOn = 1;
    d.DuelChooser = 0;
    d.DuelNewTypeAsked = 0;
    // A strength out of range falls back to Best.
    d.DuelStrength = strength < DuelState::Greedy || strength > DuelState::Best
                         ? static_cast<int>(DuelState::Best)
                         : strength;
    d.noise.seed(static_cast<unsigned>(app.pf.random.irandom(0, 1 << 30)));
    tallyDuel(app);
}

void game::swapDuelBoards(App& app) {
    GameState& a = app.game;
    GameState& b = app.duel.away;
    using std::swap;
    // Whatever belongs to one side must be in this list: a field left out would carry over into
    // the other side's turn. GameType is not swapped, as both sides play the same one.
    swap(a.MainTable, b.MainTable);
    swap(a.MainTableBackup, b.MainTableBackup);
    swap(a.MainTableBackupNapoved, b.MainTableBackupNapoved);
    swap(a.MainTableBackupVpisPoNapovedi, b.MainTableBackupVpisPoNapovedi);
    swap(a.Result, b.Result);
    swap(a.ResultBackup, b.ResultBackup);
    swap(a.NumberEnters, b.NumberEnters);
    swap(a.Napoved, b.Napoved);
    swap(a.VpisNapoved, b.VpisNapoved);
    swap(a.UndoEnable, b.UndoEnable);
    swap(a.DiceTable, b.DiceTable);
    swap(a.DiceTableP, b.DiceTableP);
    swap(a.DiceTableF, b.DiceTableF);
    swap(a.DiceTableRollEnable, b.DiceTableRollEnable);
    swap(a.DiceRollFaze, b.DiceRollFaze);
    swap(a.DiceTableBackup, b.DiceTableBackup);
    swap(a.DiceTableBackupP, b.DiceTableBackupP);
    swap(a.DiceTableBackupF, b.DiceTableBackupF);
    swap(a.DiceTableRollEnableBackup, b.DiceTableRollEnableBackup);
    swap(a.DiceCount, b.DiceCount);
    swap(a.NumberRolls, b.NumberRolls);
    swap(a.NumberRollsBackup, b.NumberRollsBackup);
    swap(a.Moves, b.Moves);
    // The hint was worked out for the board that has just left.
    a.HintText.clear();
    // A turn handed over is over: its entry is not taken back.
    a.UndoEnable = 0;
    b.UndoEnable = 0;
    // Flipped before the tally, which would otherwise credit each side with the other's total.
    app.duel.DuelTurn = app.duel.DuelTurn == 0 ? 1 : 0;
    tallyDuel(app);
}

void game::tallyDuel(App& app) {
    DuelState& d = app.duel;
    // With DuelTurn at 1, app.game is the computer's board and away the player's.
    const GameState& player = d.DuelTurn == 0 ? app.game : d.away;
    const GameState& computer = d.DuelTurn == 0 ? d.away : app.game;
    d.DuelPlayerTotal = player.Result;
    d.DuelComputerTotal = computer.Result;
    d.DuelPlayerEnters = player.NumberEnters;
    d.DuelComputerEnters = computer.NumberEnters;
}

void game::finishDuel(App& app) {
    DuelState& d = app.duel;
    // The computer's board is on the screen at its last entry; the swap puts the player's back and
    // returns DuelTurn to 0.
    if (d.DuelTurn == 1) swapDuelBoards(app);
    d.DuelOver = 1;
    d.DuelEndShown = 1;
    // The finished table is the duel's: never offered for saving.
    app.game.GameSaveWindow = 1;
    tallyDuel(app);
}

bool game::duelMayQuit(App& app) {
    DuelState& d = app.duel;
    if (!duelRunning(app) || d.DuelQuitAnyway == 1) return true;
    // An id from 0 up means that the question is already open, so it is not asked a second time.
    if (d.DuelQuitQuestion >= 0) return false;
    // Answered on whatever screen is shown by then.
    d.DuelQuitQuestion =
        app.pf.dialogs.question(tr(app, "Quit the game?#The duel under way is not kept.",
                                   "Končaš igro?#Dvoboj, ki teče, se ne shrani."));
    app.engine.answers().await(d.DuelQuitQuestion, &d.DuelQuitQuestion, nullptr,
                               [&app](const DialogAnswer& answer) {
                                   app.duel.DuelQuitQuestion = -1;
                                   if (!answer.ok) return;
                                   // Set before quit(), so that duelMayQuit() answers true from
                                   // then on instead of asking again.
                                   app.duel.DuelQuitAnyway = 1;
                                   app.engine.quit();
                               });
    return false;
}

const char* game::duelStrengthName(const App& app, int strength) {
    switch (strength) {
        case DuelState::Greedy:
            return tr(app, "Greedy", "Požrešen");
        case DuelState::Good:
            return tr(app, "Good", "Dober");
        default:
            return tr(app, "Best", "Najboljši");
    }
}

}  // namespace zubrel

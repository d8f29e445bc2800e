#include "game/Dice.h"

#include <string>

#include "game/GameNames.h"
#include "game/Table.h"

namespace zubrel {

void game::resetDice(App& app) {
    auto& g = app.game;
    g.DiceTable.fill(kFaceBlank);
    g.DiceTableP.fill(kFaceBlank);
    g.DiceTableF.fill(kFaceBlank);
    g.DiceTableRollEnable.fill(1);
    g.DiceRollFaze.fill(-1);
}

bool game::rollAllowed(const App& app) {
    const auto& g = app.game;
    const bool mustAnnounce =
        game::freeColumnsFilled(app) == 1 && g.NumberRolls == 1 && g.Napoved == 0;
    return g.NumberRolls < 3 && g.NumberEnters < g.GameType * g.MainTableRowsEnter &&
           !mustAnnounce && g.DiceRolling == 0;
}

void game::startRoll(App& app) {
    auto& g = app.game;
    if (g.NumberRolls >= 1) g.logMove(0, -1, -1);  // the dice held for this roll
    g.DiceRolling = 1;
    for (std::size_t i = 0; i < kDice; ++i) {
        if (g.DiceTableRollEnable[i] != 1) continue;
        g.DiceTableP[i] = g.DiceTable[i];
        g.DiceTable[i] = kFaceRolling;
        g.DiceRollFaze[i] = 1;
        if (Control* die = app.engine.findFirst(diceName(static_cast<int>(i)))) die->frame = 0;
    }
    for (std::size_t i = 0; i < kDice; ++i) {
        if (g.DiceTableRollEnable[i] == 1) g.DiceTableF[i] = app.pf.random.irandom(1, 6);
    }
    if (Control* button = app.engine.findFirst("ButtonRoll")) {
        button->setTimer(kTimerRollSettle, kRollSettleFrames);
    }
}

void game::settleRoll(App& app) {
    auto& g = app.game;
    for (std::size_t i = 0; i < kDice; ++i) {
        if (g.DiceTableRollEnable[i] == 1) g.DiceTable[i] = g.DiceTableF[i];
    }
    game::backUpDice(app);
    g.NumberRolls += 1;
    g.NumberRollsBackup = g.NumberRolls;
    g.UndoEnable = 0;
    g.VpisNapoved = 0;
    if (g.NumberRolls == 2 && g.Napoved == 0) game::lockMarkColumn(app);
}

void game::completeRoll(App& app) {
    auto& g = app.game;
    bool rolling = false;
    for (int face : g.DiceTable) rolling = rolling || face == kFaceRolling;
    if (rolling) game::settleRoll(app);
    g.DiceRolling = 0;
}

void game::settleRollNow(App& app) {
    Control* button = app.engine.findFirst("ButtonRoll");
    if (!button || button->timerLeft(kTimerRollSettle) < 0) return;
    button->clearTimer(kTimerRollSettle);
    button->onTimer(kTimerRollSettle);
}

void game::toggleHold(App& app, int die) {
    auto& g = app.game;
    if (die < 0 || die >= kDice) return;
    const auto i = static_cast<std::size_t>(die);
    if (g.DiceRolling != 0) return;
    if (g.DiceTable[i] < 1) return;
    g.DiceTableRollEnable[i] = g.DiceTableRollEnable[i] == 1 ? 0 : 1;
    game::backUpDice(app);
}

void game::backUpDice(App& app) {
    auto& g = app.game;
    g.DiceTableBackup = g.DiceTable;
    g.DiceTableBackupP = g.DiceTableP;
    g.DiceTableBackupF = g.DiceTableF;
    g.DiceTableRollEnableBackup = g.DiceTableRollEnable;
}

void game::restoreDice(App& app) {
    auto& g = app.game;
    g.NumberRolls = g.NumberRollsBackup;
    g.DiceTable = g.DiceTableBackup;
    g.DiceTableP = g.DiceTableBackupP;
    g.DiceTableF = g.DiceTableBackupF;
    g.DiceTableRollEnable = g.DiceTableRollEnableBackup;
}

}  // namespace zubrel

/*
 * Runs a switch of player at once, or keeps it in pending_ until the question about the tournament
 * game is answered.
 */
#include "accounts/PlayerSwitchGuard.h"

#include "accounts/Players.h"
#include "core/shell/Text.h"

namespace zubrel {

PlayerSwitchGuard::PlayerSwitchGuard(App& app) : Control("PlayerSwitchGuard"), app_(app) {
    width = height = 0;
}

void PlayerSwitchGuard::request(std::function<void()> doSwitch) {
    if (!accounts::tournamentGameUnderWay(app_)) {
        doSwitch();
        return;
    }
    pending_ = std::move(doSwitch);
    question_ = app_.pf.dialogs.question(
        tr(app_, "Quit tournament game?#The game goes on for the other player,#just for fun.",
           "Končaj turnirsko igro?#Igra se nadaljuje za drugega igralca,#samo za zabavo."));
    awaitAnswer(question_, &question_, [this](const DialogAnswer& a) { answered(a); });
}

void PlayerSwitchGuard::answered(const DialogAnswer& answer) {
    question_ = -1;
    // Moved out and emptied before it runs, so a switch that itself calls request does not lose
    // the new pending_. Any other answer drops the switch.
    auto doSwitch = std::move(pending_);
    pending_ = nullptr;
    if (answer.ok && doSwitch) doSwitch();
}

}  // namespace zubrel

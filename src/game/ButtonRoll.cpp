#include "game/ButtonRoll.h"

#include "game/Dice.h"
#include "game/GameLayout.h"
#include "game/Turn.h"

namespace zubrel {

ButtonRoll::ButtonRoll(App& app) : GameControl("ButtonRoll", app) {
    depth = layout::kDepthTable;
    speed = kButtonAnimSpeed;
}

void ButtonRoll::onCreate() {
    script_DiceRollComplete(app_);
    onStep();
}

void ButtonRoll::onRoomEnd() {
    script_DiceRollComplete(app_);
}

void ButtonRoll::onStep() {
    x = layout::diceColumnX(app_);
    y = layout::kRollY;
    const bool disabled = script_ButtonRollDisabled(app_);
    setSprite("spr_ButtonRoll_" + std::to_string(disabled ? 0 : app_.game.NumberRolls + 1));
    // The disabled look is shared by a full turn, a finished game and a turn that must
    // announce first: it stands on the frame that shows its rolls left.
    speed = disabled ? 0 : kButtonAnimSpeed;
    if (disabled)
        frame = static_cast<float>(script_GameComplete(app_) ? 0 : 3 - app_.game.NumberRolls);
}

bool ButtonRoll::onRelease(float, float) {
    if (script_DiceRollAllowed(app_)) script_DiceRoll(app_);
    return true;
}

void ButtonRoll::onTimer(int timer) {
    if (timer == kTimerRollSettle) {
        script_DiceRollSettle(app_);
        setTimer(kTimerRollCalm, kRollCalmFrames);
    } else if (timer == kTimerRollCalm) {
        app_.game.DiceRolling = 0;
    }
}

}  // namespace zubrel

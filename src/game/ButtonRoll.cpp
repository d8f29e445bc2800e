#include "game/ButtonRoll.h"

#include <string>

#include "core/shell/Text.h"

#include "game/Dice.h"
#include "game/GameLayout.h"
#include "game/Turn.h"

namespace zubrel {

ButtonRoll::ButtonRoll(App& app) : GameControl("ButtonRoll", app) {
    depth = layout::kDepthTable;
    speed = kButtonAnimSpeed;
}

void ButtonRoll::onCreate() {
    game::completeRoll(app_);
    onStep();
}

void ButtonRoll::onRoomEnd() {
    game::completeRoll(app_);
}

void ButtonRoll::onStep() {
    x = layout::diceColumnX(app_);
    y = layout::kRollY;
    const bool disabled = game::rollButtonDisabled(app_);
    setSprite("spr_ButtonRoll_" + std::to_string(disabled ? 0 : app_.game.NumberRolls + 1));
    // The disabled look is shared by a full turn, a finished game and a turn that must
    // announce first: it stands on the frame that shows its rolls left.
    speed = disabled ? 0 : kButtonAnimSpeed;
    if (disabled)
        frame = static_cast<float>(game::isComplete(app_) ? 0 : 3 - app_.game.NumberRolls);
}

// "2 left" / "še 2" on the plate under the badge.
std::string rollsLeftWords(const App& app, int left) {
    if (left <= 0) return tr(app, "0 left", "ni več");
    return tr(app, "", "še ") + std::to_string(left) + tr(app, " left", "");
}

void ButtonRoll::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    if (game::isComplete(app_)) return;
    TextStyle s = lineStyle(Font::Date, {255, 255, 255}, HAlign::Center);
    s.maxWidth = 56;
    canvas.drawText(rollsLeftWords(app_, 3 - app_.game.NumberRolls), x + 120, y + 87, s);
}

bool ButtonRoll::onRelease(float, float) {
    if (game::rollAllowed(app_)) game::startRoll(app_);
    return true;
}

void ButtonRoll::onTimer(int timer) {
    if (timer == kTimerRollSettle) {
        game::settleRoll(app_);
        setTimer(kTimerRollCalm, kRollCalmFrames);
    } else if (timer == kTimerRollCalm) {
        app_.game.DiceRolling = 0;
    }
}

}  // namespace zubrel

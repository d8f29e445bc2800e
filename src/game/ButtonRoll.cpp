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
    const int look = script_ButtonRollDisabled(app_) ? 0 : app_.game.NumberRolls + 1;
    setSprite("spr_ButtonRoll_" + std::to_string(look));
}

void ButtonRoll::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    const auto& g = app_.game;
    const int left = script_GameComplete(app_) ? 0 : 3 - g.NumberRolls;
    TextStyle style;
    style.font = Font::Result;
    style.align = HAlign::Center;
    style.vcenter = true;
    style.color = script_ButtonRollDisabled(app_) ? Color{72, 72, 76} : Color{14, 84, 40};
    canvas.drawText(std::to_string(left), x + layout::kRollBadgeDx, y + layout::kRollBadgeDy,
                    style);
}

void ButtonRoll::onRelease(float px, float py) {
    if (underMenu(px, py)) return;
    if (script_DiceRollAllowed(app_)) script_DiceRoll(app_);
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

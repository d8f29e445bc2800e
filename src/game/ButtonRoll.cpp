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
    // The enabled looks carry their rolls left; the disabled one is shared by a full turn,
    // a finished game and a turn that must announce first, so its number is written here.
    if (!script_ButtonRollDisabled(app_)) return;
    const int left = script_GameComplete(app_) ? 0 : 3 - app_.game.NumberRolls;
    TextStyle style = lineStyle(Font::Result, Color{60, 60, 64}, HAlign::Center);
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

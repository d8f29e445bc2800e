#include "game/ButtonDiceBack.h"

#include "game/GameLayout.h"
#include "game/GameNames.h"

namespace zubrel {

ButtonDiceBack::ButtonDiceBack(App& app, int die) : GameControl(diceBackName(die), app), die_(die) {
    index = die;
    depth = layout::kDepthDieBack;
    width = height = 0;  // takes no taps
}

void ButtonDiceBack::onStep() {
    const Look look = game::dieButtonLook(app_, die_);
    apply(look);
    frame = static_cast<float>(look.frame);
}

}  // namespace zubrel

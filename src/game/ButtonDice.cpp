#include "game/ButtonDice.h"

#include "game/Dice.h"
#include "game/GameLayout.h"
#include "game/GameNames.h"

namespace zubrel {

ButtonDice::ButtonDice(App& app, int die) : GameControl(diceName(die), app), die_(die) {
    index = die;
    depth = layout::kDepthDie;
}

void ButtonDice::onStep() {
    const Look look = game::dieLook(app_, die_);
    apply(look);
    if (look.playing) {
        speed = kDiceAnimSpeed;
    } else {
        speed = 0;
        frame = static_cast<float>(look.frame);
    }
}

bool ButtonDice::onRelease(float, float) {
    game::toggleHold(app_, die_);
    return true;
}

void ButtonDice::onAnimationEnd() {
    auto& g = app_.game;
    const auto i = static_cast<std::size_t>(die_);
    if (g.DiceTable[i] == kFaceRolling && g.DiceRollFaze[i] >= 1 && g.DiceRollFaze[i] < 3) {
        g.DiceRollFaze[i] += 1;
    }
}

}  // namespace zubrel

#pragma once
#include "game/GameControl.h"

namespace zubrel {

// The frame behind a die (ButtonDice_back_0 .. 4) that shows whether it is held.
class ButtonDiceBack final : public GameControl {
  public:
    ButtonDiceBack(App& app, int die);
    void onCreate() override { onStep(); }
    void onStep() override;

  private:
    int die_;
};

}  // namespace zubrel

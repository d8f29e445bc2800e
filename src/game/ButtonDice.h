#pragma once
#include "game/GameControl.h"

namespace zubrel {

// One of the five dice (ButtonDice_0 .. ButtonDice_4); a tap holds or frees it.
class ButtonDice final : public GameControl {
  public:
    ButtonDice(App& app, int die);
    void onCreate() override { onStep(); }
    void onStep() override;
    bool onRelease(float px, float py) override;
    void onAnimationEnd() override;

  private:
    int die_;
};

}  // namespace zubrel

#pragma once
#include "game/GameControl.h"

namespace zubrel {

// Starts a roll and owns its two timers: the faces settle, then input is taken again.
class ButtonRoll final : public GameControl {
  public:
    explicit ButtonRoll(App& app);
    void onCreate() override;
    void onStep() override;
    void onRelease(float, float) override;
    void onTimer(int timer) override;
};

}  // namespace zubrel

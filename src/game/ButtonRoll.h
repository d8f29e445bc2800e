#pragma once
#include "game/GameControl.h"

namespace zubrel {

// Starts a roll and owns its two timers: the faces settle, then input is taken again.
// A roll cut short by leaving the screen is completed on the way out.
class ButtonRoll final : public GameControl {
  public:
    explicit ButtonRoll(App& app);
    void onCreate() override;
    void onStep() override;
    bool onRelease(float px, float py) override;
    void onTimer(int timer) override;
    void onRoomEnd() override;
};

}  // namespace zubrel

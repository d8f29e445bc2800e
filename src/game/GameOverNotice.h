#pragma once
#include "game/GameControl.h"

namespace zubrel {

// A finished game says so where the dice stood: "Game over", its total, and a pointer up
// to the new-game controls under the roll button. It takes no taps.
class GameOverNotice final : public GameControl {
  public:
    explicit GameOverNotice(App& app);
    void onCreate() override { onStep(); }
    void onStep() override;
    void onDraw(Canvas& canvas) override;
};

}  // namespace zubrel

#pragma once
#include <string>

#include "game/GameControl.h"

namespace zubrel {

// Starts a roll and owns its two timers: the faces settle, then input is taken again.
// A roll cut short by leaving the screen is completed on the way out. Beside the number of
// rolls left it says in words what the number counts.
class ButtonRoll final : public GameControl {
  public:
    explicit ButtonRoll(App& app);
    void onCreate() override;
    void onStep() override;
    bool onRelease(float px, float py) override;
    void onTimer(int timer) override;
    void onRoomEnd() override;
    void onDraw(Canvas& canvas) override;
};

// What the roll button's number counts, in words: "2 left", "še 2".
std::string rollsLeftWords(const App& app, int left);

}  // namespace zubrel

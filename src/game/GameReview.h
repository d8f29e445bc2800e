#pragma once
// The look back at a finished game on the save-game screen: "Review" (or the key R) shows
// the three choices that cost the most expected points, each with the dice, what was
// chosen, what was best and the points lost, and the game's total against the expected
// total of best play from a fresh table.
#include "game/GameControl.h"

namespace zubrel {

class GameReview final : public GameControl {
  public:
    explicit GameReview(App& app);
    void onStep() override;
    bool onRelease(float px, float py) override;
    bool onKey(int code) override;
    void onDraw(Canvas& canvas) override;

  private:
    void toggle();
    void compose();
    bool open_ = false;
    bool waiting_ = false;
};

}  // namespace zubrel

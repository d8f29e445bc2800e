#pragma once
#include "game/GameControl.h"

namespace zubrel {

// The screen's backgrounds, one class with a table of instances: the screen, the dice
// column, the total, and the paper and ruled table of one or four columns.
class GameBackground final : public GameControl {
  public:
    enum Kind { Screen, Dice, ResultBack, Paper1, Paper4, Table1, Table4 };
    GameBackground(App& app, Kind kind);
    void onCreate() override { onStep(); }
    void onStep() override;
    void onDraw(Canvas& canvas) override;

  private:
    void drawRowNames(Canvas& canvas) const;
    Kind kind_;
};

}  // namespace zubrel

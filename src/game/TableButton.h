#pragma once
#include "game/GameControl.h"

namespace zubrel {

// One cell of the score table (Button_0_00 .. Button_3_16). Entry cells take taps and
// own the timer that ends the game; sum cells only draw.
class TableButton final : public GameControl {
  public:
    TableButton(App& app, int column, int row);
    void onCreate() override { onStep(); }
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    bool onRelease(float px, float py) override;
    void onTimer(int timer) override;

  private:
    int column_, row_;
    std::string text_;
    std::string preview_;
};

}  // namespace zubrel

#pragma once
// The two buttons of "Quit tournament game?": Continue closes the question; Quit leaves
// the tournament game for a new ordinary game (2) or ends the application (3).
#include "core/App.h"

namespace zubrel {

class DialogMessage2Button final : public Control {
  public:
    enum class Kind { Continue, Quit };
    DialogMessage2Button(App& app, Kind kind);
    void onCreate() override { place(); }
    void onStep() override { place(); }
    bool onForesee() override {
        place();
        return true;
    }
    void onDraw(Canvas& canvas) override;
    bool onRelease(float, float) override;

  private:
    void place();
    App& app_;
    Kind kind_;
};

}  // namespace zubrel

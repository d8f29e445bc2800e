#pragma once
#include "game/GameControl.h"

namespace zubrel {

// "Just for fun" of the dialog "New game for ...": the game is played as an ordinary one.
// Shown only while that dialog is open.
class DialogMessageNewForFun final : public GameControl {
  public:
    explicit DialogMessageNewForFun(App& app);
    void onCreate() override { onStep(); }
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    bool onRelease(float, float) override;
};

}  // namespace zubrel

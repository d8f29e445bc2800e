#pragma once
#include "core/App.h"

namespace zubrel {

// The full-screen backdrop of the open menu. A tap on it anywhere but on an entry or the
// events panel (the menu's panel between entries included) closes the menu once this
// frame's taps are done, so the control under it does not act on the same tap.
class MenuBackdrop final : public Control {
  public:
    explicit MenuBackdrop(App& app);
    void onCreate() override { visible = app_.shell.MenuExt == 1; }
    void onStep() override;
    bool onForesee() override {
        visible = app_.shell.MenuExt == 1;
        return true;
    }
    void onRelease(float px, float py) override;

  private:
    App& app_;
    bool closeAfterTaps_ = false;
};

}  // namespace zubrel

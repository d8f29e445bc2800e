#pragma once
#include "core/App.h"

namespace zubrel {

// The full-screen backdrop of the open menu: it holds every tap and key from the screen
// behind it. A tap that reaches it (the entries and the events panel take theirs, the
// menu's panel between entries lets it through) closes the menu once this frame's taps
// are done.
class MenuBackdrop final : public Control {
  public:
    explicit MenuBackdrop(App& app);
    void onCreate() override { visible = app_.shell.MenuExt == 1; }
    void onStep() override;
    bool onForesee() override {
        visible = app_.shell.MenuExt == 1;
        return true;
    }
    bool onRelease(float px, float py) override;
    bool modal() const override { return app_.shell.MenuExt == 1; }

  private:
    App& app_;
    bool closeAfterTaps_ = false;
};

}  // namespace zubrel

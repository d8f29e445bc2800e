#pragma once
#include "core/App.h"

namespace zubrel {

// The menu button: opens the menu when closed and closes it when open, at any time.
class ToolbarMenu final : public Control {
  public:
    explicit ToolbarMenu(App& app);
    bool onForesee() override { return true; }
    bool onRelease(float, float) override {
        app_.shell.MenuExt = app_.shell.MenuExt == 1 ? 0 : 1;
        return false;
    }

  private:
    App& app_;
};

}  // namespace zubrel

#pragma once
#include "core/App.h"

namespace zubrel {

// Moves the menu one frame's way: 60 pixels towards open (120) or hidden (-480).
void menuSlide(ShellState& shell);
// Whether the next frame moves the menu.
bool menuSliding(const ShellState& shell);

// Whether the panel is all the way open: only then do its entries take taps.
bool menuFullyOpen(const ShellState& shell);

// The sliding panel of the menu; it moves the menu each frame.
class MenuPanel final : public Control {
  public:
    explicit MenuPanel(App& app);
    void onCreate() override { place(); }
    void onStep() override;
    // Foreseen only at rest: a first frame slides the menu before it is drawn.
    bool onForesee() override;
    // On its way shut it holds the taps from the screen under it; open, it lets them on to
    // the backdrop, which closes the menu.
    bool covers(float px, float py) const override {
        return app_.shell.MenuExt == 0 && engine().hits(*this, px, py);
    }

  private:
    void place();
    App& app_;
};

}  // namespace zubrel

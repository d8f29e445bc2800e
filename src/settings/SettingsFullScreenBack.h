#pragma once
// The shade over the settings screen while a colour picker is open. A tap outside the dice
// frames closes the picker one frame later, so every other control that sees the same tap
// still finds it open and leaves its own action undone.
#include "core/shell/Widget.h"

namespace zubrel {

class SettingsFullScreenBack final : public Widget {
  public:
    explicit SettingsFullScreenBack(App& app);

    bool onRelease(float px, float py) override;
    void onTimer(int timer) override;

    // Whether the point lies in one of the seven dice frames.
    static bool inDiceFrame(float px, float py);
};

}  // namespace zubrel

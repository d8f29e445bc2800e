#pragma once
// One colour of the open picker (SettingsColorPickDice01..12): a die in that colour showing
// the face being edited. A tap sets the colour; the picker closes a few frames later.
#include "core/shell/Widget.h"

namespace zubrel {

// The strip of a settings die in colour 1..12: frame 0 the single colour, 1..6 the faces.
std::string settingsDieStrip(int colour);

class ColorPickChoice final : public Widget {
  public:
    static constexpr int kCloseFrames = 5;

    ColorPickChoice(App& app, int colour);

    void onStep() override;
    bool onRelease(float px, float py) override;
    void onTimer(int timer) override;

  private:
    int colour_;
};

}  // namespace zubrel

#include "settings/ColorPickChoice.h"

#include <cstdio>

#include "settings/DiceColors.h"
#include "settings/SettingsLayout.h"

namespace zubrel {
namespace {

constexpr const char* kNames[kDiceColours] = {
    "SettingsColorPickDice01", "SettingsColorPickDice02", "SettingsColorPickDice03",
    "SettingsColorPickDice04", "SettingsColorPickDice05", "SettingsColorPickDice06",
    "SettingsColorPickDice07", "SettingsColorPickDice08", "SettingsColorPickDice09",
    "SettingsColorPickDice10", "SettingsColorPickDice11", "SettingsColorPickDice12"};

WidgetSpec spec(int colour) {
    return {kNames[colour - 1],    "", 0, 0, settings::kChoiceSize, settings::kChoiceSize,
            settings::kDepthChoice};
}

}  // namespace

std::string settingsDieStrip(int colour) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "spr_SettingsDiceC%02d", colour);
    return buf;
}

ColorPickChoice::ColorPickChoice(App& app, int colour)
    : Widget(app, spec(colour)), colour_(colour) {
    sprite = settingsDieStrip(colour);
    xscale = yscale = settings::kChoiceSize / 64.0f;
    shown = [&app] { return app.settings.ColorPick != -1; };
    pictureFrame = [&app] { return app.settings.ColorPick < 0 ? 0 : app.settings.ColorPick; };
}

void ColorPickChoice::onStep() {
    Widget::onStep();
    const int pick = app_.settings.ColorPick;
    if (pick < 0 || pick > 6) return;
    const int k = colour_ - 1;
    using namespace settings;
    x = kPickX[pick] + kChoicePad + kChoiceStep * static_cast<float>(k % 3);
    y = kPickY + kChoicePad + kChoiceStep * static_cast<float>(k / 3);
}

bool ColorPickChoice::onRelease(float, float) {
    if (app_.settings.ColorPick == -1) return false;
    settings::setDiceColor(app_, colour_);
    setTimer(0, kCloseFrames);
    return false;
}

void ColorPickChoice::onTimer(int) {
    app_.settings.ColorPick = -1;
}

}  // namespace zubrel

#include "settings/SettingsFullScreenBack.h"

#include "settings/SettingsLayout.h"

namespace zubrel {

SettingsFullScreenBack::SettingsFullScreenBack(App& app)
    : Widget(app, {"SettingsFullScreenBack", "spr_SettingsFullScreenBack", 0, 0, 720, 1280,
                   settings::kDepthShade}) {
    alpha = 0.6f;
    shown = [&app] { return app.settings.ColorPick != -1; };
}

bool SettingsFullScreenBack::inDiceFrame(float px, float py) {
    using namespace settings;
    for (float fx : kFrameX) {
        if (px >= fx && px < fx + kFrameW && py >= kFrameY && py < kFrameY + kFrameH) return true;
    }
    return false;
}

bool SettingsFullScreenBack::onRelease(float px, float py) {
    if (app_.settings.ColorPick == -1 || inDiceFrame(px, py)) return false;
    setTimer(0, 1);
    return false;
}

void SettingsFullScreenBack::onTimer(int) {
    app_.settings.ColorPick = -1;
}

}  // namespace zubrel

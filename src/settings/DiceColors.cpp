#include "settings/DiceColors.h"

#include "storage/SettingsFile.h"

namespace zubrel {

void settings::setDiceColorSystem(App& app, int system) {
    SettingsState& s = app.settings;
    if (system != 1 && system != 2) return;
    s.DiceColorSystem = system;
    for (int face = 1; face <= 6; ++face) {
        s.DiceColor[static_cast<std::size_t>(face)] =
            system == 1 ? s.DiceColorOne : s.DiceColorDot[static_cast<std::size_t>(face)];
    }
    // Every colour change ends here and is written at once.
    storage::saveSettings(app);
}

void settings::setDiceColor(App& app, int colour) {
    SettingsState& s = app.settings;
    if (colour < 1 || colour > kDiceColours) return;
    if (s.ColorPick == 0) {
        s.DiceColorOne = colour;
        settings::setDiceColorSystem(app, 1);
    } else if (s.ColorPick >= 1 && s.ColorPick <= 6) {
        s.DiceColorDot[static_cast<std::size_t>(s.ColorPick)] = colour;
        settings::setDiceColorSystem(app, 2);
    }
}

}  // namespace zubrel

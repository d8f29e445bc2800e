#include "game/TableIconRow.h"

#include "game/GameLayout.h"

namespace zubrel {

TableIconRow::TableIconRow(App& app, int icon)
    : GameControl("TableIconV0" + std::to_string(icon + 1), app), icon_(icon) {
    depth = layout::kDepthTable;
    still = true;
    if (icon == 6) width = height = 0;  // takes no taps
}

void TableIconRow::onStep() {
    const Look look = game::tableIconLook(app_, icon_);
    apply(look);
    frame = static_cast<float>(look.frame);
}

bool TableIconRow::onRelease(float, float) {
    if (icon_ < 6 && app_.player.PlayerName == app_.build.PreviewPlayerName) {
        app_.settings.SettingsLayoutTheme = icon_;
    }
    return true;
}

}  // namespace zubrel

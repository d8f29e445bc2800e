#include "game/CornerIcon.h"

#include "game/GameLayout.h"

namespace zubrel {

CornerIcon::CornerIcon(App& app) : GameControl("CornerIcon", app) {
    depth = layout::kDepthTable;
    width = height = 0;
}

void CornerIcon::onStep() {
    x = layout::labelX(app_);
    y = layout::kHeadY;
    const bool dark = app_.settings.SettingsLayoutTheme == 1;
    if (app_.tournament.TournamentPlay == 1) {
        setSprite("spr_CornerIconStarr");
        speed = 0;
        frame = dark ? 1 : 0;
        return;
    }
    setSprite(dark ? "spr_CornerIconDiceD" : "spr_CornerIconDiceL");
    const bool fresh = app_.game.NumberEnters == 0 && app_.game.NumberRolls == 0;
    if (fresh) {
        speed = 0;
        frame = 0;
    } else {
        speed = kButtonAnimSpeed;
    }
}

}  // namespace zubrel

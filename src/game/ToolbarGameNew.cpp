#include "game/ToolbarGameNew.h"

#include "game/GameLayout.h"
#include "game/Turn.h"

namespace zubrel {

const ToolbarGameNew::Instance ToolbarGameNew::kInstances[4] = {
    {"ToolbarGameNewN1", 1, true, 0},
    {"ToolbarGameNewN4", 4, true, 1},
    {"ToolbarGameNewType1", 1, false, 0},
    {"ToolbarGameNewType4", 4, false, 1},
};

ToolbarGameNew::ToolbarGameNew(App& app, const Instance& instance)
    : GameControl(instance.name, app), inst_(instance) {
    depth = inst_.onToolbar ? layout::kDepthToolbarItem : layout::kDepthTable;
}

void ToolbarGameNew::onStep() {
    const std::string strip = std::string("spr_ToolbarGameNew") + (inst_.type == 1 ? "1" : "4");
    if (inst_.onToolbar) {
        setSprite(strip);
        x = layout::kToolbarItemX[inst_.slot];
        y = layout::kToolbarItemY;
    } else {
        setSprite(strip + "S");
        x = layout::sideItemX(app_, inst_.slot);
        y = layout::kSideItemY;
    }
    frame = tournamentGameOpen(app_, inst_.type) ? 1 : 0;
}

bool ToolbarGameNew::onRelease(float, float) {
    game::newGameOfType(app_, inst_.type);
    return false;
}

}  // namespace zubrel

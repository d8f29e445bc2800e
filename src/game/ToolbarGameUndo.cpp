#include "game/ToolbarGameUndo.h"

#include "game/GameLayout.h"
#include "game/Turn.h"

namespace zubrel {

ToolbarGameUndo::ToolbarGameUndo(App& app, bool onToolbar)
    : GameControl(onToolbar ? "ToolbarGameUndoN" : "ToolbarGameUndo", app), onToolbar_(onToolbar) {
    depth = onToolbar ? layout::kDepthToolbarItem : layout::kDepthTable;
    sprite = onToolbar ? "spr_ToolbarGameUndo" : "spr_ToolbarGameUndoS";
}

void ToolbarGameUndo::onStep() {
    if (onToolbar_) {
        x = layout::kToolbarItemX[2];
        y = layout::kToolbarItemY;
    } else {
        x = layout::sideItemX(app_, 2);
        y = layout::kSideItemY;
    }
    frame = app_.game.UndoEnable == 1 ? 1 : 0;
}

// No dialog test: undo acts while a dialog is open.
bool ToolbarGameUndo::onRelease(float, float) {
    if (app_.game.DiceRolling == 0 && app_.game.UndoEnable == 1) game::undo(app_);
    return false;
}

}  // namespace zubrel

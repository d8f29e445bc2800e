#include "core/shell/MenuBackdrop.h"

#include "core/shell/ShellLayout.h"

namespace zubrel {

MenuBackdrop::MenuBackdrop(App& app) : Control("BackgroundToolbarExt"), app_(app) {
    sprite = "spr_MenuBackdrop";
    alpha = 0.9f;
    depth = shell::kDepthBackdrop;
}

void MenuBackdrop::onStep() {
    if (closeAfterTaps_) {
        closeAfterTaps_ = false;
        app_.shell.MenuExt = 0;
    }
    visible = app_.shell.MenuExt == 1;
}

bool MenuBackdrop::onRelease(float, float) {
    closeAfterTaps_ = true;
    return true;
}

}  // namespace zubrel

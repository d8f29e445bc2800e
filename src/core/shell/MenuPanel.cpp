#include "core/shell/MenuPanel.h"

#include "core/shell/ShellLayout.h"

namespace zubrel {

bool menuSliding(const ShellState& s) {
    return (s.MenuExt == 1 && s.MenuExtY < shell::kMenuOpenY) ||
           (s.MenuExt == 0 && s.MenuExtY > shell::kMenuHiddenY);
}

void menuSlide(ShellState& s) {
    if (s.MenuExt == 1 && s.MenuExtY < shell::kMenuOpenY) s.MenuExtY += shell::kMenuStep;
    if (s.MenuExt == 0 && s.MenuExtY > shell::kMenuHiddenY) s.MenuExtY -= shell::kMenuStep;
}

bool menuFullyOpen(const ShellState& s) {
    return s.MenuExt == 1 && s.MenuExtY >= shell::kMenuOpenY;
}

MenuPanel::MenuPanel(App& app) : Control("backgroundToolbarExtMenu"), app_(app) {
    sprite = "spr_MenuPanel";
    x = shell::kPanelX;
    depth = shell::kDepthPanel;
}

void MenuPanel::place() {
    y = static_cast<float>(app_.shell.MenuExtY) + shell::kPanelTopOffset;
}

bool MenuPanel::onForesee() {
    if (menuSliding(app_.shell)) return false;
    place();
    return true;
}

void MenuPanel::onStep() {
    menuSlide(app_.shell);
    place();
}

}  // namespace zubrel

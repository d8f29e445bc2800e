#include "core/shell/MenuPanel.h"

#include "core/shell/ShellLayout.h"

namespace zubrel {

void menuSlide(ShellState& s) {
    if (s.MenuExt == 1 && s.MenuExtY < shell::kMenuOpenY) s.MenuExtY += shell::kMenuStep;
    if (s.MenuExt == 0 && s.MenuExtY > shell::kMenuHiddenY) s.MenuExtY -= shell::kMenuStep;
}

MenuPanel::MenuPanel(App& app) : Control("backgroundToolbarExtMenu"), app_(app) {
    sprite = "spr_MenuPanel";
    x = shell::kPanelX;
    depth = shell::kDepthPanel;
}

void MenuPanel::place() {
    y = static_cast<float>(app_.shell.MenuExtY) + shell::kPanelTopOffset;
}

void MenuPanel::onStep() {
    menuSlide(app_.shell);
    place();
}

}  // namespace zubrel

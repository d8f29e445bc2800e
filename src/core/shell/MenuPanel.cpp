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

bool menuCovers(const ShellState& s, float px, float py) {
    if (s.MenuExt == 0 && s.MenuExtY <= shell::kMenuHiddenY) return false;
    const float top = static_cast<float>(s.MenuExtY) + shell::kPanelTopOffset;
    const float events = static_cast<float>(s.MenuExtY) + shell::kEventsTopOffset;
    return (px >= shell::kPanelX && px < shell::kPanelX + shell::kPanelW && py >= top &&
            py < top + shell::kPanelH) ||
           (px >= shell::kEventsX && px < shell::kEventsX + shell::kEventsW && py >= events &&
            py < events + shell::kEventsH);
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

#include "core/shell/ToolbarMenu.h"

#include "core/shell/ShellLayout.h"

namespace zubrel {

ToolbarMenu::ToolbarMenu(App& app) : Control("ToolbarMenu"), app_(app) {
    sprite = "spr_ToolbarMenu";
    x = shell::kMenuButtonX;
    y = shell::kMenuButtonY;
    depth = shell::kDepthStripItem;
}

}  // namespace zubrel

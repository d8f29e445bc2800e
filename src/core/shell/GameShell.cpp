#include "core/shell/GameShell.h"

#include <memory>

#include "core/Rooms.h"
#include "core/shell/MenuBackdrop.h"
#include "core/shell/MenuEntry.h"
#include "core/shell/MenuPanel.h"
#include "core/shell/ShellLayout.h"
#include "core/shell/ToolbarMenu.h"
#include "core/shell/ToolbarShortcut.h"
#include "core/shell/Widget.h"

namespace zubrel {

void registerGameShell(App& app) {
    app.engine.extendRoom(rooms::game, [&app](Engine& e) {
        const WidgetSpec strip{"BackgroundToolbarN", "spr_BackgroundToolbarN", 0, 0, kScreenW,
                               shell::kStripH,       shell::kDepthStrip};
        e.add(std::make_unique<Widget>(app, strip));
        e.add(std::make_unique<ToolbarMenu>(app));
        for (const auto& inst : ToolbarShortcut::kInstances)
            e.add(std::make_unique<ToolbarShortcut>(app, inst));
        e.add(std::make_unique<MenuBackdrop>(app));
        // The panel moves the menu before the entries follow it in the same frame.
        e.add(std::make_unique<MenuPanel>(app));
        for (const auto& inst : MenuEntry::kInstances)
            e.add(std::make_unique<MenuEntry>(app, inst));
    });
}

}  // namespace zubrel

#include "core/shell/ToolbarShortcut.h"

#include "core/Rooms.h"
#include "core/shell/ShellLayout.h"

namespace zubrel {

const ToolbarShortcut::Instance ToolbarShortcut::kInstances[3] = {
    {"ToolbarText", Kind::Messages, shell::kShortcutX0},
    {"ToolbarSettings", Kind::Settings, shell::kShortcutX0 + shell::kShortcutStep},
    {"ToolbarHelp", Kind::Help, shell::kShortcutX0 + 2 * shell::kShortcutStep},
};

ToolbarShortcut::ToolbarShortcut(App& app, const Instance& instance)
    : Control(instance.name), app_(app), inst_(instance) {
    sprite = std::string("spr_") + inst_.name;
    x = inst_.x;
    y = shell::kShortcutY;
    depth = shell::kDepthStripItem;
}

void ToolbarShortcut::onStep() {
    // The news icon lights up while a newer message version is unread.
    if (inst_.kind == Kind::Messages) {
        frame = app_.messages.MessagesVersionNew != app_.messages.MessagesVersionOld ? 1 : 0;
    }
}

bool ToolbarShortcut::onRelease(float, float) {
    ShellState& sh = app_.shell;
    switch (inst_.kind) {
        case Kind::Messages:
            if (sh.DialogMessage != -1 || app_.game.DiceRolling != 0) return false;
            if (!app_.engine.hasRoom(rooms::messages)) return false;
            app_.engine.gotoRoom(rooms::messages);
            return false;
        case Kind::Settings:
            if (sh.DialogMessage != -1 || app_.game.DiceRolling != 0) return false;
            if (!app_.engine.hasRoom(rooms::settings)) return false;
            sh.SettingsIzWellcome = 0;
            sh.HelpIzWellcome = 0;
            app_.engine.gotoRoom(rooms::settings);
            return false;
        case Kind::Help:
            // help is always at hand, even with a dialog open or the dice rolling
            if (!app_.engine.hasRoom(rooms::helpMain)) return false;
            sh.HelpIzWellcome = 0;
            app_.engine.gotoRoom(rooms::helpMain);
            return false;
    }
    return false;
}

}  // namespace zubrel

#include "core/shell/MenuEntry.h"

#include "core/Rooms.h"
#include "core/shell/MenuPanel.h"
#include "core/shell/ShellLayout.h"
#include "core/shell/Text.h"

namespace zubrel {

const MenuEntry::Instance MenuEntry::kInstances[6] = {
    {"ToolbarGameBest", Kind::Results, 50, "Results", "Rezultati"},
    {"ToolbarMessageN", Kind::Messages, 140, "Messages", "Sporočila"},
    {"ToolbarSettingsN", Kind::Settings, 230, "Settings", "Nastavitve"},
    {"ToolbarHelpN", Kind::Help, 320, "Help", "Pomoč"},
    {"ToolbarDuel", Kind::Duel, 410, "Duel", "Dvoboj"},
    {"ToolbarExit", Kind::Exit, 470, nullptr, nullptr},
};

MenuEntry::MenuEntry(App& app, const Instance& instance)
    : Control(instance.name), app_(app), inst_(instance) {
    depth = shell::kDepthEntry;
    const bool exit = inst_.kind == Kind::Exit;
    sprite = exit ? "spr_MenuExit" : std::string("spr_Menu") + inst_.name;
    width = exit ? shell::kExitW : shell::kEntryW;
    height = exit ? shell::kExitH : shell::kEntryIcon;
}

// The entry's y is the middle of its picture.
void MenuEntry::place() {
    x = shell::kEntryX;
    y = static_cast<float>(app_.shell.MenuExtY + inst_.offset) - height / 2;
}

bool MenuEntry::onForesee() {
    if (menuSliding(app_.shell)) return false;
    place();
    return true;
}

void MenuEntry::onStep() {
    if (closeAfterTaps_) {
        closeAfterTaps_ = false;
        app_.shell.MenuExt = 0;
    }
    place();
}

void MenuEntry::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    if (!inst_.en || app_.shell.MenuExt != 1) return;
    TextStyle s;
    s.font = Font::ToolbarLarge;
    s.color = app_.shell.ColorText;
    s.vcenter = true;
    s.maxWidth = shell::kEntryW - shell::kLabelDx - 8;
    canvas.drawText(tr(app_, inst_.en, inst_.sl), x + shell::kLabelDx,
                    y + height / 2 + shell::kLabelDy, s);
}

bool MenuEntry::leaveFor(const char* room) {
    if (!app_.engine.hasRoom(room)) return false;
    closeAfterTaps_ = true;
    app_.engine.gotoRoom(room);
    return true;
}

bool MenuEntry::onRelease(float, float) {
    ShellState& sh = app_.shell;
    // A tap on an entry is the entry's, refused or not. Sliding, an entry may pass under
    // the pointer on its way: it does nothing then.
    if (!menuFullyOpen(sh) || app_.game.DiceRolling != 0) return true;
    switch (inst_.kind) {
        case Kind::Results: {
            if (!app_.engine.hasRoom(rooms::results)) return true;
            const DateTime now = app_.pf.clock.now();
            ResultsState& r = app_.results;
            r.ResultFromGame = 1;
            r.ResultPeriod = 0;
            r.SearchBestYear = now.year;
            r.SearchBestMonth = now.month;
            r.roomResults = rooms::results;
            leaveFor(rooms::results);
            return true;
        }
        case Kind::Messages:
            leaveFor(rooms::messages);
            return true;
        case Kind::Settings:
            if (!app_.engine.hasRoom(rooms::settings)) return true;
            sh.SettingsIzWellcome = 0;
            sh.HelpIzWellcome = 0;
            leaveFor(rooms::settings);
            return true;
        case Kind::Help:
            if (!app_.engine.hasRoom(rooms::helpMain)) return true;
            sh.HelpIzWellcome = 0;
            leaveFor(rooms::helpMain);
            return true;
        case Kind::Duel:
            // the game screen opens the choice, or says why not now
            app_.duel.DuelAsked = 1;
            closeAfterTaps_ = true;
            return true;
        case Kind::Exit:
            if (app_.tournament.TournamentPlay == 1) {
                sh.DialogMessage = 3;
                app_.game.GameTypeIfStart = 4;
            } else {
                app_.engine.quit();
            }
            return true;
    }
    return true;
}

}  // namespace zubrel

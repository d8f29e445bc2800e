#include "accounts/ToolbarPlayerLevelFrame.h"

#include "accounts/PlayerLevel.h"
#include "core/Rooms.h"
#include "net/MessagesRead.h"
#include "net/PlayerAttributesRead.h"
#include "net/Refresh.h"

namespace zubrel {

ToolbarPlayerLevelFrame::ToolbarPlayerLevelFrame(App& app, const WidgetSpec& spec)
    : Widget(app, spec), registration_(app, *this, LoginFlow::Kind::Register) {
    // Level 0 has no number: its grey badge holds a player figure instead (frames 6, 7).
    pictureFrame = [&app] {
        if (app.player.PlayerLevel == 0) return app.player.PlayerZPN > 0 ? 7 : 6;
        return accounts::levelColorIndex(app, app.player.PlayerLevel);
    };
    tap = [this] { tapBlock(); };
}

void ToolbarPlayerLevelFrame::tapBlock() {
    if (app_.player.PlayerZPN > 0) {
        accounts::openPlayerScreen(app_);
        return;
    }
    if (app_.shell.DialogMessage != -1 || app_.game.DiceRolling != 0) return;
    registration_.tap();
}

void ToolbarPlayerLevelFrame::onCreate() {
    Widget::onCreate();
    if (app_.game.GameStart == 1) refresh();
}

void ToolbarPlayerLevelFrame::onStep() {
    if (net::refreshDue(app_)) {
        refresh();
        if (app_.hooks.refreshDue) app_.hooks.refreshDue(app_);
    }
    Widget::onStep();
}

void ToolbarPlayerLevelFrame::refresh() {
    net::requestPlayerAttributes(app_);
    app_.net.DBMessagesRead = -1;
    net::requestNews(app_);
}

void accounts::openPlayerScreen(App& app) {
    if (app.player.PlayerZPN <= 0) return;
    if (app.shell.DialogMessage != -1 || app.game.DiceRolling != 0) return;
    if (!app.engine.hasRoom(rooms::player)) return;
    app.engine.gotoRoom(rooms::player);
}

}  // namespace zubrel

#include "accounts/ToolbarPlayerLevelFrame.h"

#include "accounts/PlayerLevel.h"
#include "net/MessagesRead.h"
#include "net/PlayerAttributesRead.h"
#include "net/Refresh.h"

namespace zubrel {

ToolbarPlayerLevelFrame::ToolbarPlayerLevelFrame(App& app, const WidgetSpec& spec)
    : Widget(app, spec), registration_(app, LoginFlow::Kind::Register) {
    // Level 0 has no number: its grey badge holds a player figure instead (frames 6, 7).
    pictureFrame = [&app] {
        if (app.player.PlayerLevel == 0) return app.player.PlayerZPN > 0 ? 7 : 6;
        return script_PlayerLevelColorIndex(app, app.player.PlayerLevel);
    };
    tap = [this] { tapBlock(); };
}

void ToolbarPlayerLevelFrame::tapBlock() {
    if (app_.player.PlayerZPN > 0) {
        script_ToolbarPlayerOpen(app_);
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
    if (script_DBReadIntervalStep(app_)) {
        refresh();
        if (app_.hooks.refreshDue) app_.hooks.refreshDue(app_);
    }
    Widget::onStep();
}

void ToolbarPlayerLevelFrame::refresh() {
    script_PlayerAttributesReadDBHTTPCall(app_);
    app_.net.DBMessagesRead = -1;
    script_MessageLoadDBHTTPCall(app_);
}

void script_ToolbarPlayerOpen(App& app) {
    if (app.player.PlayerZPN <= 0) return;
    if (app.shell.DialogMessage != -1 || app.game.DiceRolling != 0) return;
    if (!app.engine.hasRoom("room_Player")) return;
    app.engine.gotoRoom("room_Player");
}

}  // namespace zubrel

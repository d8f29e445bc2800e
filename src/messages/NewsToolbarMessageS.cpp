#include "messages/NewsToolbarMessageS.h"

#include <memory>

#include "core/Rooms.h"
#include "messages/MessagesRoom.h"
#include "messages/NewsLayout.h"
#include "net/MessagesRead.h"

namespace zubrel {

ToolbarMessageS::ToolbarMessageS(App& app, const WidgetSpec& spec) : Widget(app, spec) {
    shown = [&app] { return messages::areNew(app); };
    tap = [&app] {
        if (!messages::areNew(app)) return;
        if (app.shell.DialogMessage != -1 || app.game.DiceRolling != 0) return;
        app.shell.MenuExt = 0;
        app.engine.gotoRoom(rooms::messages);
    };
}

void ToolbarMessageS::onCreate() {
    if (app_.shell.FirstStart == 1) {
        // A new game's refresh by the player block asks for the news already: once is enough.
        if (app_.game.GameStart != 1) {
            app_.net.DBMessagesRead = -1;
            net::requestNews(app_);
        }
        app_.shell.FirstStart = 0;
    }
    Widget::onCreate();
}

void registerToolbarMessageS(App& app) {
    app.engine.extendRoom(rooms::game, [&app](Engine& e) {
        e.add(std::make_unique<ToolbarMessageS>(app, news::kMarker));
    });
}

}  // namespace zubrel

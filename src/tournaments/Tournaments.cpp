#include "tournaments/Tournaments.h"

#include "core/Rooms.h"
#include "tournaments/EventControls.h"
#include "tournaments/TournamentDialog.h"
#include "tournaments/TournamentExchange.h"
#include "tournaments/TournamentRoom.h"

namespace zubrel {

void registerTournaments(App& app) {
    app.hooks.newGameBegun = [](App& a) { tournaments::offerTournamentGame(a); };
    app.hooks.refreshDue = [](App& a) { tournaments::requestList(a); };
    registerTournamentRoom(app);
    app.engine.extendRoom(rooms::game, [&app](Engine& e) {
        addEventControls(app, e);
        addTournamentDialog(app, e);
    });
}

}  // namespace zubrel

#include "net/GameSaveResponse.h"

#include "messages/Message.h"
#include "net/UploadReply.h"
#include "storage/LocalResults.h"
#include "storage/SettingsFile.h"

namespace zubrel {

void script_GameSaveRememberTournamentGame(App& app) {
    app.net.TournamentGameLocalID =
        app.tournament.TournamentPlay == 1 ? app.results.SavedGameCurrentID : 0;
}

bool script_GameSaveIsTournamentGame(const App& app, long long localId) {
    return app.tournament.TournamentPlay == 1 && app.tournament.TournamentGameID != 0 &&
           app.net.TournamentGameLocalID != 0 && localId == app.net.TournamentGameLocalID;
}

void script_GameSaveDBResponse(App& app, const HttpReply& reply) {
    if (reply.status != 0) return;
    if (uploadRefused(reply.body)) {
        script_Message(app, "Database Error");
        return;
    }
    const auto r = readUploadReply(reply.body);
    if (!r) return;
    app.player.PlayerXP = r->xp;
    app.player.PlayerLevel = r->level;
    app.player.PlayerXPOver = r->xpOver;
    app.player.PlayerDiffNext = r->diffNext;
    script_GameSaveSettings(app);
    script_GameSaveLocalDelete(app, static_cast<int>(r->localId));
    if (script_GameSaveIsTournamentGame(app, r->localId)) {
        // The hand-off of r->gameId to the tournament game joins here with the tournament
        // exchange; until then the game stays an ordinary stored game.
    }
}

}  // namespace zubrel

#include "net/GameSaveResponse.h"

#include "core/shell/Message.h"
#include "net/FixedLine.h"
#include "net/TournamentLink.h"
#include "net/UploadReply.h"
#include "storage/LocalResults.h"
#include "storage/SettingsFile.h"

namespace zubrel {

void net::rememberTournamentUpload(App& app) {
    const int before = app.net.TournamentGameLocalID;
    // Only the first game saved since the tournament game began is that game: an ordinary
    // game saved while its link still waits must not take its place.
    if (app.tournament.TournamentPlay != 1) {
        app.net.TournamentGameLocalID = 0;
    } else if (before == 0) {
        app.net.TournamentGameLocalID = app.results.SavedGameCurrentID;
    }
    // Kept in the settings file, so a restart before the upload still links the game.
    if (app.net.TournamentGameLocalID != before) storage::saveSettings(app);
}

bool net::isTournamentUpload(const App& app, long long localId) {
    return app.tournament.TournamentPlay == 1 && app.tournament.TournamentGameID != 0 &&
           app.net.TournamentGameLocalID != 0 && localId == app.net.TournamentGameLocalID;
}

namespace {

// The reply tells the experience and level of the player whose game it was: the current
// player or one of the stored players whose waiting games the pass sent too.
void applyExperience(App& app, const std::string& zpnText, const UploadReply& r) {
    const auto zpn = readNumber(zpnText);
    if (!zpn || *zpn <= 0) return;
    PlayerState& p = app.player;
    if (*zpn == p.PlayerZPN) {
        p.PlayerXP = r.xp;
        p.PlayerLevel = r.level;
        p.PlayerXPOver = r.xpOver;
        p.PlayerDiffNext = r.diffNext;
        return;
    }
    for (OtherPlayer& o : p.PlayersOther) {
        if (o.PlayersOtherID == 0 || o.PlayersOtherID != *zpn) continue;
        o.PlayersOtherXP = r.xp;
        o.PlayersOtherLevel = r.level;
        o.PlayersOtherXPOver = r.xpOver;
        o.PlayersOtherDiffNext = r.diffNext;
        return;
    }
}

}  // namespace

void net::takeUploadReply(App& app, const HttpReply& reply) {
    if (reply.status != 0) return;
    if (uploadRefused(reply.body)) {
        core::showNotice(app, "Database Error");
        return;
    }
    const auto r = readUploadReply(reply.body);
    if (!r) return;
    applyExperience(app, storage::localResultPlayer(app, static_cast<int>(r->localId)), *r);
    storage::saveSettings(app);
    storage::deleteLocalResult(app, static_cast<int>(r->localId));
    if (net::isTournamentUpload(app, r->localId)) {
        // Kept until the link is stored: its local record is gone now.
        app.net.TournamentLinkGameID = r->gameId;
        storage::saveSettings(app);
        net::sendTournamentLink(app, app.tournament.TournamentGameID, r->gameId);
    }
}

}  // namespace zubrel

#include "net/TournamentLink.h"

#include "core/shell/Message.h"
#include "net/FixedLine.h"
#include "net/ReplyReader.h"
#include "net/RequestUrl.h"
#include "net/Send.h"
#include "storage/SettingsFile.h"

namespace zubrel {

void net::sendTournamentLink(App& app, int tournamentGameId, long long gameId) {
    if (!app.pf.network.present()) return;
    RequestUrl url(app.net.ServerDBName, "TournamentGameSave.php");
    url.number("idTournamentGame", tournamentGameId).number("idGame", gameId);
    postForRun(app, app.net.DBTournamentGameSave, url.str(),
               [&app](const HttpReply& reply) { net::takeTournamentLinkReply(app, reply); });
}

void net::takeTournamentLinkReply(App& app, const HttpReply& reply) {
    if (app.net.DBTournamentGameSave == -1 || reply.id != app.net.DBTournamentGameSave) return;
    // Over either way: without an answer the next upload pass sends the link again.
    app.net.DBTournamentGameSave = -1;
    if (reply.status != 0) return;
    std::string_view body = firstLine(reply.body);
    while (!body.empty() && (body.back() == ' ' || body.back() == '\n' || body.back() == '\r'))
        body.remove_suffix(1);
    const auto code = readNumber(body);
    if (code && (*code == -2 || *code == -3)) {
        // Sending it again would not change the answer: the game stays an ordinary one.
        net::endTournamentGame(app);
        core::showNotice(app, *code == -2 ? "The tournament closed before this game was sent"
                                          : "The game does not count for the tournament");
        return;
    }
    if (body.empty() || (code && *code < 0)) {
        core::showNotice(app, "Database Error");
        return;
    }
    net::endTournamentGame(app);
}

void net::relinkTournamentGame(App& app) {
    const TournamentState& t = app.tournament;
    if (t.TournamentPlay != 1 || t.TournamentGameID <= 0 || app.net.TournamentLinkGameID <= 0 ||
        app.net.DBTournamentGameSave != -1) {
        return;
    }
    net::sendTournamentLink(app, t.TournamentGameID, app.net.TournamentLinkGameID);
}

void net::endTournamentGame(App& app) {
    app.tournament.TournamentPlay = 0;
    app.tournament.TournamentGameID = 0;
    app.net.TournamentGameLocalID = 0;
    app.net.TournamentLinkGameID = 0;
    storage::saveSettings(app);
}

}  // namespace zubrel

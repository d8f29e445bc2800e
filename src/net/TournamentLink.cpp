#include "net/TournamentLink.h"

#include "core/shell/Message.h"
#include "net/FixedLine.h"
#include "net/ReplyReader.h"
#include "net/RequestUrl.h"
#include "storage/SettingsFile.h"

namespace zubrel {

void script_TournamentGameSaveDBHTTPCall(App& app, int tournamentGameId, long long gameId) {
    if (!app.pf.network.present()) return;
    RequestUrl url(app.net.ServerDBName, "TournamentGameSave.php");
    url.number("idTournamentGame", tournamentGameId).number("idGame", gameId);
    app.net.DBTournamentGameSave = app.pf.http.post(url.str());
}

void script_TournamentGameSaveDBResponse(App& app, const HttpReply& reply) {
    if (app.net.DBTournamentGameSave == -1 || reply.id != app.net.DBTournamentGameSave ||
        reply.status != 0) {
        return;
    }
    app.net.DBTournamentGameSave = -1;
    std::string_view body = firstLine(reply.body);
    while (!body.empty() && (body.back() == ' ' || body.back() == '\n' || body.back() == '\r'))
        body.remove_suffix(1);
    const auto code = readNumber(body);
    if (body.empty() || (code && *code < 0)) {
        script_Message(app, "Database Error");
        return;
    }
    app.tournament.TournamentPlay = 0;
    app.tournament.TournamentGameID = 0;
    app.net.TournamentGameLocalID = 0;
    script_GameSaveSettings(app);
}

}  // namespace zubrel

// The short tournament replies: joining through the tournament screen (odd first byte) and
// the start of a tournament game (even). A join keeps one entry per tournament with a
// status the service can send; a start plays only a game id above 0, spends no game of the
// entry itself (the service may give a game quit before again, at no cost) and asks the
// service for the entries that tell the games left.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "tournaments/TournamentExchange.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::FuzzApp f;
    f.app.player.PlayerZPN = 42;
    f.app.player.PlayerName = "Ana";
    f.app.player.PlayerPassword = "pw";
    const bool join = data[0] % 2;
    f.start(join ? "room_Tournament" : "room_Game");
    f.frames(2);
    TournamentState& t = f.app.tournament;
    core::resetTournaments(t);
    TournamentRecord& r = t.Tournaments[0];
    r.TournamentId = 77;
    r.TournamentName = "Spring";
    r.TournamentType = 1;
    r.TournamentMaxGames = 3;
    t.TournamentsCount = 1;
    TournamentPlayerEntry& e = t.TournamentPlayer[0];
    e = {0, 77, kTournamentJoin, 3};
    t.TournamentIForGame = 0;
    t.TournamentPlayerCount = 1;

    if (join) {
        tournaments::requestJoin(f.app, 0, 42, kTournamentLeave);
        f.answerLast(body);
        int entries = 0;
        for (int j = 0; j < t.TournamentPlayerCount; ++j) {
            const TournamentPlayerEntry& x = t.TournamentPlayer[static_cast<std::size_t>(j)];
            if (x.TournamentPlayerIDTournament != 77) continue;
            ++entries;
            fuzz::require(x.TournamentPlayerStatus == kTournamentJoin ||
                              x.TournamentPlayerStatus == kTournamentLeave ||
                              x.TournamentPlayerStatus == kTournamentDone,
                          "an entry's status is one the service sends", body);
        }
        fuzz::require(entries <= 1, "at most one entry per tournament", body);
    } else {
        tournaments::requestGameStart(f.app, 0, 42);
        fuzz::require(!f.http.requests().empty(), "the start is asked for");
        const std::size_t sent = f.http.requests().size();
        tournaments::receiveGameStart(f.app, {f.http.requests().back().id, 0, body});
        const int left = t.TournamentPlayer[0].TournamentPlayerGamesLeft;
        fuzz::require(t.TournamentGameID >= 0, "a game id is never below 0", body);
        fuzz::require(t.TournamentPlay == (t.TournamentGameID > 0 ? 1 : 0),
                      "a game plays only with its id", body);
        fuzz::require(left == 3, "a start counts no game down itself",
                      std::to_string(left) + " " + body);
        const bool asked =
            f.http.requests().size() > sent &&
            f.http.requests().back().url.find("TournamentPlayerRead") != std::string::npos;
        fuzz::require(asked == (t.TournamentPlay == 1),
                      "a started game, and only one, asks for the entries again", body);
    }
    return 0;
}

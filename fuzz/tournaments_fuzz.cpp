// The tournament list and the player's entries, through the tournament screen: never more
// rows than a reply holds or the lists can take, and the list kept in "Zubrel.tou" is read
// back the same.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "Tournaments.h"
#include "tournaments/TournamentExchange.h"
#include "tournaments/TournamentFile.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    f.app.player.PlayerZPN = 42;
    f.app.player.PlayerName = "Ana";
    f.app.player.PlayerPassword = "pw";
    f.start("room_Tournament");
    f.frames(2);
    const std::size_t before = f.http.requests().size();
    tournaments::requestList(f.app);
    fuzz::require(f.http.requests().size() == before + 1, "the list is asked for");
    f.answerLast(body);
    // The entries are asked for after a list; the same bytes answer them.
    if (f.http.requests().size() > before + 1) f.answerLast(body);

    const int rows = std::max(0, fuzz::replyLines(body) - 1);
    const TournamentState& t = f.app.tournament;
    fuzz::require(t.TournamentsCount >= 0 && t.TournamentsCount <= rows &&
                      t.TournamentsCount <= static_cast<int>(t.Tournaments.size()),
                  "no more tournaments than the reply holds", body);
    fuzz::require(t.TournamentPlayerCount >= 0 && t.TournamentPlayerCount <= rows &&
                      t.TournamentPlayerCount <= static_cast<int>(t.TournamentPlayer.size()),
                  "no more entries than the reply holds", body);
    if (f.files.exists(kTournamentFile)) {
        App fresh{f.app.pf};
        tournaments::loadLocal(fresh);
        const std::string a = fuzz::tournamentList(f.app), b = fuzz::tournamentList(fresh);
        fuzz::requireSame(a, b, "the list kept is read back the same");
    }
    f.frames(3);
    return 0;
}

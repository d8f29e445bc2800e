// "Zubrel.tou": whatever the file holds, the list read from it lies within its capacity,
// and what the game then writes is read back into the same list and written unchanged.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "Tournaments.h"
#include "tournaments/TournamentFile.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzApp f;
    f.files.write(kTournamentFile, std::string(reinterpret_cast<const char*>(data), size));
    tournaments::loadLocal(f.app);
    const TournamentState& t = f.app.tournament;
    fuzz::require(
        t.TournamentsCount >= 0 && t.TournamentsCount <= static_cast<int>(t.Tournaments.size()),
        "the count lies within the list");
    tournaments::saveLocal(f.app);
    const std::string written = f.files.read(kTournamentFile).value_or("");
    App second{f.app.pf};
    tournaments::loadLocal(second);
    const std::string a = fuzz::tournamentList(f.app), b = fuzz::tournamentList(second);
    fuzz::requireSame(a, b, "the list written is read back the same");
    tournaments::saveLocal(second);
    fuzz::require(f.files.read(kTournamentFile).value_or("") == written,
                  "the file read back is written unchanged", written);
    return 0;
}

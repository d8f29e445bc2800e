// The registration reply, through the welcome screen's registration: only a player number
// above 0 registers the typed name, "-2" and everything else change no player.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "net/FixedLine.h"
#include "net/PlayerReplies.h"
#include "net/ReplyReader.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    const std::string before =
        fuzz::answerWelcomePrompt(f, "WellcomeButtonPlayerRegister", "Bor", "pw 2", body);

    const auto zpn = readNumber(firstLine(removeFirstBlank(body)));
    if (zpn && *zpn > 0 && *zpn <= 0x7fffffff) {
        fuzz::require(f.app.player.PlayerZPN == *zpn && f.app.player.PlayerName == "Bor",
                      "the new player is current under the typed name", body);
    } else {
        fuzz::require(fuzz::keptPlayers(f.app) == before,
                      "a refused registration changes no player", body);
    }
    fuzz::requireKeptInFile(f.app);
    return 0;
}

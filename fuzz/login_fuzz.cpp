// The login reply, through the welcome screen's login: a reply the game takes makes the
// player of its number current under the typed name, anything else changes no player, and
// what was taken survives the settings file.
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
        fuzz::answerWelcomePrompt(f, "WellcomeButtonPlayerLogin", "Ana", "pw 1", body);

    const FixedLine first(firstLine(removeFirstBlank(body)));
    const auto zpn = first.number(1, 10);
    if (zpn && *zpn > 0 && *zpn <= 0x7fffffff) {
        fuzz::require(f.app.player.PlayerZPN == *zpn && f.app.player.PlayerName == "Ana",
                      "the found player is current under the typed name", body);
        fuzz::require(f.app.player.PlayerEmail == first.text(56, 60),
                      "the e-mail is the reply's field", body);
    } else {
        fuzz::require(fuzz::keptPlayers(f.app) == before, "a refused login changes no player",
                      body);
    }
    fuzz::requireKeptInFile(f.app);
    return 0;
}

// The attributes reply, through the game screen's background read: it updates players the
// device holds and never adds, removes or renames one; what it took survives the file.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "net/PlayerAttributesRead.h"

using namespace zubrel;

namespace {

std::string who(const App& app) {
    std::string out = std::to_string(app.player.PlayerZPN) + " " + app.player.PlayerName;
    for (const OtherPlayer& o : app.player.PlayersOther)
        out += "|" + std::to_string(o.PlayersOtherID) + " " + o.PlayersOtherName;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    PlayerState& p = f.app.player;
    p.PlayerZPN = 42;
    p.PlayerName = "Ana";
    p.PlayerPassword = "pw";
    for (int i = 0; i < 2 && i < static_cast<int>(p.PlayersOther.size()); ++i) {
        OtherPlayer& o = p.PlayersOther[static_cast<std::size_t>(i)];
        o.PlayersOtherID = 43 + i;
        o.PlayersOtherName = "Other" + std::to_string(i);
        o.PlayersOtherPassword = "opw";
    }
    storage::saveSettings(f.app);
    f.start("room_Game");
    f.frames(2);
    net::requestPlayerAttributes(f.app);
    const std::string before = who(f.app);
    f.answerLast(body);
    fuzz::require(who(f.app) == before, "no player is added, removed or renamed", body);
    fuzz::requireKeptInFile(f.app);
    return 0;
}

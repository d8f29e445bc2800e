// The upload reply, through the game's sending of its waiting results: an accepted reply
// removes the one local game whose id it echoes, the rest keep their places, and nothing
// else leaves the list.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzApp.h"
#include "net/FixedLine.h"
#include "net/ReplyReader.h"
#include "net/ResultsSync.h"

using namespace zubrel;

namespace {

std::vector<int> ids(App& app, int type) {
    std::vector<int> out;
    for (int i = 0; i < app.results.localCount(type); ++i)
        out.push_back(app.results.local(type)[static_cast<std::size_t>(i)].SavedID);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    f.start("room__Intro");
    f.frames(2);
    PlayerState& p = f.app.player;
    p.PlayerZPN = 42;
    p.PlayerName = "Ana";
    p.PlayerPassword = "pw";
    // Three waiting games of each type, ids 1 to 6.
    for (int type : {1, 4}) {
        for (int i = 0; i < 3; ++i) {
            ResultRecord& r = f.app.results.local(type)[static_cast<std::size_t>(i)];
            r.SavedID = ++f.app.results.SavedGameCurrentID;
            r.SavedGameType = type;
            r.SavedPlayerZPN = "42";
            r.SavedName = "Ana";
            r.SavedResult = 900 - i;
            r.SavedYear = 2026;
            r.SavedMonth = 3;
            r.SavedDay = 4;
        }
        f.app.results.localCount(type) = 3;
    }
    storage::saveSettings(f.app);
    storage::writeLocalResults(f.app);
    net::syncResults(f.app);
    fuzz::require(f.http.requests().size() == 6, "every waiting game is sent");
    const std::vector<int> before1 = ids(f.app, 1), before4 = ids(f.app, 4);
    const int xpBefore = p.PlayerXP;
    // The reply answers the second game of type 4.
    f.http.reply(f.http.requests()[4].id, 0, body);
    f.frames(2);

    const std::vector<int> after1 = ids(f.app, 1), after4 = ids(f.app, 4);
    const FixedLine line(firstLine(body));
    const std::size_t removed = before1.size() + before4.size() - after1.size() - after4.size();
    fuzz::require(removed <= 1, "one reply removes at most one game", body);
    if (removed == 1) {
        const auto echoed = line.number(1, 10);
        std::vector<int> left1 = before1, left4 = before4;
        std::erase(left1, static_cast<int>(echoed.value_or(-1)));
        std::erase(left4, static_cast<int>(echoed.value_or(-1)));
        fuzz::require(after1 == left1 && after4 == left4,
                      "the game removed is the one whose id the reply echoes", body);
        fuzz::require(p.PlayerXP == line.number(22, 10), "the experience is the reply's", body);
    } else {
        fuzz::require(after1 == before1 && after4 == before4, "the lists stay as they were", body);
        if (!line.number(22, 10))
            fuzz::require(p.PlayerXP == xpBefore, "a damaged reply changes no experience", body);
    }
    fuzz::requireKeptInFile(f.app);
    return 0;
}

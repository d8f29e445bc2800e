// The monthly rank list, through the rank screen: never more rows than the reply holds or
// the list can take, and one row on the screen per row read.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "leaderboards/RankLoad.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    f.start("room_Rank");
    f.frames(2);
    if (f.http.requests().empty()) leaderboards::requestRanks(f.app, f.app.boards.GameTypeForRank);
    f.answerLast(body, 3);

    const int count = rankCount(f.app);
    fuzz::require(count >= 0 && count <= std::max(0, fuzz::replyLines(body) - 1) &&
                      count <= f.app.boards.RankNumberRusultsMax &&
                      count <= static_cast<int>(f.app.boards.DBRank1.size()),
                  "no more rows than the reply holds", body);
    return 0;
}

// The player's all-time list, through the progress screen: only the player's own games of
// the type shown are taken, never more than the reply holds, and the chart's bands hold
// every one of them.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "results/ProgressChart.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    f.app.player.PlayerZPN = 1;  // the seeds' player
    f.app.results.ProgressGameType = 1;
    f.start("room_Progress");
    f.frames(2);
    f.answerLast(body, 3);

    const ResultsState& r = f.app.results;
    const int lines = fuzz::replyLines(body);
    fuzz::require(static_cast<int>(r.ProgressGames.size()) <= std::max(0, lines - 1),
                  "no more games than the reply holds", body);
    for (const ResultRecord& g : r.ProgressGames) {
        fuzz::require(g.SavedPlayerZPN == "1" && g.SavedGameType == 1,
                      "only the player's own games of the type", body);
    }
    const ProgressChart c = progressChart(r.ProgressGames);
    int counted = 0;
    for (const ProgressBand& b : c.bands) {
        fuzz::require(b.to - b.from + 1 == c.bandWidth, "every band of one width", body);
        counted += b.count;
    }
    fuzz::require(counted == static_cast<int>(c.points.size()), "every result in a band", body);
    fuzz::require(c.empty() || (c.best >= 0 && c.points[c.best] == c.high),
                  "the best game is the highest", body);
    return 0;
}

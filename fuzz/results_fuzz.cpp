// The online results list, through the results screen: never more rows than the reply
// holds or the list can take, each row at the place and with the id the service gave it.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzApp.h"
#include "net/GameRead.h"
#include "net/ReplyReader.h"
#include "results/ResultTable.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    f.app.player.PlayerZPN = 42;
    f.start("room_Results");
    f.frames(2);
    const int type = f.app.results.GameTypeForResult;
    net::requestGames(f.app, 0, type, 0, resultRowsHooks(f.app));
    f.answerLast(body, 3);

    const int count = f.app.results.onlineCount(f.app.results.GameTypeForResult);
    const int lines = fuzz::replyLines(body);
    fuzz::require(count >= 0 && count <= std::max(0, lines - 1) &&
                      count <= static_cast<int>(f.app.results.DBSaved1.size()),
                  "no more rows than the reply holds", body);
    ReplyReader reader(body);
    FixedLine line;
    reader.next(line);
    const ResultList& list = f.app.results.online(f.app.results.GameTypeForResult);
    for (int i = 0; i < count && reader.next(line); ++i) {
        fuzz::require(list[static_cast<std::size_t>(i)].SavedID == line.number(1, 10),
                      "each row keeps the place the service gave it", body);
    }
    return 0;
}

// The stars tables, through the stars screen: never more rows than the reply holds or the
// table keeps.
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "leaderboards/StarsLoad.h"

using namespace zubrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzApp f;
    f.start("room_Stars");
    f.frames(2);
    if (f.http.requests().empty()) leaderboards::requestStars(f.app);
    f.answerLast(body, 3);
    const int count = starsCount(f.app);
    fuzz::require(count <= std::max(0, fuzz::replyLines(body) - 1) && count <= kStarsRowsMax &&
                      count <= static_cast<int>(starsRows(f.app).size()),
                  "no more rows than the reply holds", body);
    return 0;
}

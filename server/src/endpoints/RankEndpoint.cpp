#include "endpoints/Endpoints.h"
#include "rules/Rank.h"

namespace zubrel::server {

std::string Endpoints::rankRead(const Query& q) {
    std::int64_t type = q.integer("GameType");
    if (type != 1 && type != 4) throw MalformedQuery("bad game type");
    rank::YearMonth now = rank::monthOf(clock_.now());
    rank::YearMonth start = now.plus(-(rank::kMonths - 1));
    auto standing =
        store_.rankStanding(static_cast<int>(type), start.index(),
                            static_cast<int>(rank::kPlacePoints.size()), rank::kMaxRows);
    // The current month as the border: every column of the window is a counted month.
    return rank::reply(rank::compute(standing), start, now);
}

}  // namespace zubrel::server

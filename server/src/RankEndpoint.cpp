#include "Endpoints.h"
#include "Rank.h"

namespace zubrel::server {

std::string Endpoints::rankRead(const Query& q) {
    std::int64_t type = q.integer("GameType");
    if (type != 1 && type != 4) throw MalformedQuery("bad game type");
    rank::YearMonth now = rank::monthOf(clock_.now());
    rank::YearMonth start = now.plus(-(rank::kMonths - 1));
    rank::YearMonth end = now.plus(1);
    auto bests = store_.monthBests(static_cast<int>(type), DateTime{start.year, start.month, 1},
                                   DateTime{end.year, end.month, 1});
    // The current month as the border: every column of the window is a counted month.
    return rank::reply(rank::compute(bests, start), start, now);
}

}  // namespace zubrel::server

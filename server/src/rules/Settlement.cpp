/*
 * Pays out ended tournaments and months when a request finds something due. settleDue() compares
 * the clock with two atomics and takes the mutex only from due_ on or a minute after checked_. It
 * then has the store settle the due tournaments, awards each ended month in turn and works out the
 * next due time.
 */
#include "rules/Settlement.h"

#include <algorithm>

#include "rules/Rank.h"
#include "rules/Tournament.h"

namespace zubrel::server {

void Settlement::settleDue() {
    std::int64_t now = clock_.now();
    if (now < due_ && now < checked_ + kRecheck) return;
    std::lock_guard lock(mutex_);
    // The time and both limits are read again, as another thread may have done the work while this
    // one waited for the lock.
    now = clock_.now();
    if (now < due_ && now < checked_ + kRecheck) return;
    for (const Tournament& t : store_.dueTournaments(now)) settleTournament(t.id);
    settleMonths(now);
    // A tournament is due the second after its end; the months at the next month's start.
    const rank::YearMonth next = rank::monthOf(now).plus(1);
    std::int64_t due = tournament::toUnix(DateTime{next.year, next.month, 1, 0, 0, 0});
    if (auto end = store_.nextUnsettledEnd()) due = std::min(due, *end + 1);
    checked_ = now;
    due_ = due;
}

void Settlement::settleTournament(std::int64_t id) {
    store_.settleTournament(id, tournament::settle);
}

void Settlement::settleMonths(std::int64_t now) {
    const std::int64_t current = rank::monthOf(now).index();
    for (std::int64_t month = store_.monthlyNext(current); month < current; ++month) {
        const rank::YearMonth ym{static_cast<int>(month / 12), static_cast<int>(month % 12) + 1};
        const rank::YearMonth after = ym.plus(1);
        for (int type : {1, 4}) {
            auto bests = store_.monthBests(type, DateTime{ym.year, ym.month, 1, 0, 0, 0},
                                           DateTime{after.year, after.month, 1, 0, 0, 0});
            // places() gives equal results one place only when they are neighbours, so sorting
            // must come first.
            std::sort(bests.begin(), bests.end(), [](const MonthBest& a, const MonthBest& b) {
                return a.result != b.result ? a.result > b.result : a.playerId < b.playerId;
            });
            std::vector<int> results;
            for (const auto& b : bests) results.push_back(b.result);
            const std::vector<int> placed = tournament::places(results);
            std::vector<XpAward> awards;
            for (std::size_t i = 0; i < bests.size(); ++i)
                if (int xp = tournament::monthlyPlaceXp(type, placed[i]); xp > 0)
                    awards.push_back({bests[i].playerId, xp});
            store_.awardMonth(type, month, awards);
        }
        // Moves on only after both game types are awarded, so a month broken off by an exception
        // is taken up again next time.
        store_.setMonthlyNext(month + 1);
    }
}

}  // namespace zubrel::server

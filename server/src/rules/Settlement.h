#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "base/Clock.h"
#include "model/Store.h"

namespace zubrel::server {

// Awards what the clock has made due: the stars and event XP of every tournament that has
// ended, and the XP of the monthly places of every month that has ended. Requests call
// settleDue() before they answer; it costs two atomic reads until something is due (or a
// minute has passed, in case another process added a tournament). The store makes every
// award happen once, whichever process settles first.
class Settlement {
  public:
    Settlement(Store& store, const Clock& clock) : store_(store), clock_(clock) {}

    void settleDue();
    // Whether settleDue() would do more than its two reads.
    bool isDue() const {
        const std::int64_t now = clock_.now();
        return now >= due_ || now >= checked_ + kRecheck;
    }
    // Something changed outside the schedule (a late link): settle at the next request.
    void markDue() { due_ = 0; }
    // Settles one tournament from its linked games, whatever its end.
    void settleTournament(std::int64_t id);

    static constexpr std::int64_t kRecheck = 60;

  private:
    void settleMonths(std::int64_t now);

    Store& store_;
    const Clock& clock_;
    std::mutex mutex_;
    std::atomic<std::int64_t> due_{0};
    std::atomic<std::int64_t> checked_{0};
};

}  // namespace zubrel::server

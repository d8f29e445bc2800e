#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Clock.h"
#include "Store.h"

namespace zubrel::server {

// Slows down password guessing, per player and per client address, with its state in the
// database so that it holds across processes and restarts.
//
// Every wrong proof counts one failure for the player (when the name or number is one)
// and one for the address. From a subject's free-th failure on, each failure blocks the
// subject for twice as long as the one before (1 s, 2 s, 4 s, ... at most maxBlock).
// While a subject is blocked every proof for it, right or wrong, is refused unchecked and
// is not counted, so the owner's right password works again once the block ends. A right
// proof forgets the player's failures; failures are forgotten after forgetAfter without
// one.
class ProofThrottle {
  public:
    struct Rule {
        std::int64_t freePerPlayer = 5;
        std::int64_t freePerAddress = 20;  // players behind one address share it; 0: no limit
        std::int64_t maxBlock = 5 * 60;
        std::int64_t forgetAfter = 24 * 60 * 60;
    };

    ProofThrottle(Store& store, const Clock& clock, Rule rule)
        : store_(store), clock_(clock), rule_(rule) {}

    struct Check {
        bool blocked = false;
        std::int64_t playerFailures = 0;  // as read for the check
    };
    // playerId 0: no player (a name that is nobody's); address empty: not known.
    Check check(std::int64_t playerId, std::string_view address);
    bool blocked(std::int64_t playerId, std::string_view address) {
        return check(playerId, address).blocked;
    }
    void failed(std::int64_t playerId, std::string_view address);
    // The subjects a check reads; the address's is empty when addresses are not counted.
    static std::string playerSubject(std::int64_t playerId);
    std::string addressSubject(std::string_view address) const;
    // A right proof may skip the check when it would change nothing: neither subject blocked
    // and no failure of the player's to forget.
    bool quiet(const ProofFailures& player, const ProofFailures& address) const;
    // After a check of the same proof: the player's failures it read are forgotten.
    void succeeded(std::int64_t playerId, const Check& checked);

  private:
    std::int64_t blockFor(std::int64_t failures, std::int64_t free) const;
    bool byAddress(std::string_view address) const {
        return !address.empty() && rule_.freePerAddress > 0;
    }

    Store& store_;
    const Clock& clock_;
    Rule rule_;
};

}  // namespace zubrel::server

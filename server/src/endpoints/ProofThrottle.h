#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "model/Store.h"

namespace zubrel::server {

// Who sent a request: the client's address (empty when not known) and the device token the
// game keeps and sends beside its proofs (empty when it sends none).
struct Requester {
    std::string_view address;
    std::string_view device;
};

// Slows down password guessing, per player and per client address, with its state in the
// database so that it holds across processes and restarts.
//
// Every wrong proof counts one failure for the player (when the name or number is one)
// and one for the address. From a subject's free-th failure on, each failure blocks the
// subject for twice as long as the one before (1 s, 2 s, 4 s, ... at most maxBlock).
// While a subject is blocked every proof for it, right or wrong, is refused unchecked and
// is not counted, so the owner's right password works again once the block ends. A right
// proof forgets the failures it was counted with; failures are forgotten after forgetAfter
// without one.
//
// Anybody may send wrong passwords for a player, so the player's block would lock out the
// owner too. A device that proved itself for the player within knownFor (its device token,
// or its address where addresses are counted) is exempt from that block and counts its
// failures for the player on a counter of its own. A known token is exempt from its
// address's block too: strangers behind the same router cannot block it.
class ProofThrottle {
  public:
    struct Rule {
        std::int64_t freePerPlayer = 5;
        std::int64_t freePerAddress = 20;  // players behind one address share it; 0: no limit
        std::int64_t maxBlock = 5 * 60;
        std::int64_t forgetAfter = 24 * 60 * 60;
        std::int64_t knownFor = 90 * 24 * 60 * 60;
        std::int64_t refreshAfter = 24 * 60 * 60;  // a known device's time is written anew
    };
    // The forgotten-password mail counts its failures (a name and address that do not
    // match) on subjects of its own.
    enum class Counters { Proofs, Mail };

    ProofThrottle(Store& store, const Clock& clock, Rule rule)
        : store_(store), clock_(clock), rule_(rule) {}

    struct Check {
        bool blocked = false;
        std::int64_t playerId = 0;
        std::string counter;  // the subject the player's failures count on; empty: none
        std::int64_t counterFailures = 0;  // as read for the check
        std::string address;               // the address's subject; empty: not counted
        std::string token, addressDevice;  // the requester's devices; empty: none
        std::int64_t tokenSeen = 0, addressSeen = 0;
    };
    // playerId 0: no player (a name that is nobody's).
    Check check(Counters counters, std::int64_t playerId, const Requester& from);
    void failed(const Check& checked);
    // After a right proof: the failures of its counter are forgotten, and its devices known
    // (proves: false for a request that proves no device, the mail's).
    void succeeded(const Check& checked, bool proves = true);

    // The subjects an upload's quick check reads; the address's is empty when addresses are
    // not counted.
    static std::string playerSubject(std::int64_t playerId);
    std::string addressSubject(std::string_view address) const;
    // The counters the requester's devices would count on, were they known; empty: none.
    void deviceSubjects(std::int64_t playerId, const Requester& from, std::string& token,
                        std::string& address) const;
    // A right proof may skip the check when it would change nothing: neither subject blocked
    // and no failure of the player's to forget. A known device's counter stands for the
    // player's: an upload checks that all of them are quiet.
    bool quiet(const ProofFailures& player, const ProofFailures& address) const;

  private:
    std::int64_t blockFor(std::int64_t failures, std::int64_t free) const;
    bool byAddress(std::string_view address) const {
        return !address.empty() && rule_.freePerAddress > 0;
    }
    bool known(std::int64_t seen, std::int64_t now) const {
        return seen > 0 && seen > now - rule_.knownFor;
    }

    Store& store_;
    const Clock& clock_;
    Rule rule_;
};

}  // namespace zubrel::server

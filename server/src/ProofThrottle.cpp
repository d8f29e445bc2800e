#include "ProofThrottle.h"

namespace zubrel::server {
std::string ProofThrottle::playerSubject(std::int64_t id) {
    return "player:" + std::to_string(id);
}

std::string ProofThrottle::addressSubject(std::string_view address) const {
    return byAddress(address) ? "address:" + std::string(address) : std::string();
}

bool ProofThrottle::quiet(const ProofFailures& player, const ProofFailures& address) const {
    const std::int64_t now = clock_.now();
    return player.failures == 0 && player.blockedUntil <= now && address.blockedUntil <= now;
}

std::int64_t ProofThrottle::blockFor(std::int64_t failures, std::int64_t free) const {
    if (failures < free) return 0;
    const std::int64_t doublings = failures - free;
    if (doublings >= 62) return rule_.maxBlock;
    const std::int64_t seconds = std::int64_t{1} << doublings;
    return seconds < rule_.maxBlock ? seconds : rule_.maxBlock;
}

ProofThrottle::Check ProofThrottle::check(std::int64_t playerId, std::string_view address) {
    const std::int64_t now = clock_.now();
    Check out;
    if (playerId > 0) {
        const ProofFailures player = store_.proofFailures(playerSubject(playerId));
        out.playerFailures = player.failures;
        if (player.blockedUntil > now) {
            out.blocked = true;
            return out;
        }
    }
    out.blocked =
        byAddress(address) && store_.proofFailures(addressSubject(address)).blockedUntil > now;
    return out;
}

void ProofThrottle::failed(std::int64_t playerId, std::string_view address) {
    const std::int64_t now = clock_.now();
    if (playerId > 0) {
        store_.addProofFailure(playerSubject(playerId), now, rule_.forgetAfter,
                               [&](std::int64_t n) { return blockFor(n, rule_.freePerPlayer); });
    }
    if (byAddress(address)) {
        store_.addProofFailure(addressSubject(address), now, rule_.forgetAfter,
                               [&](std::int64_t n) { return blockFor(n, rule_.freePerAddress); });
    }
}

void ProofThrottle::succeeded(std::int64_t playerId, const Check& checked) {
    // Most proofs are right and the player has no failures: nothing to write then. A failure
    // counted after the check came after this proof too, and stays.
    if (checked.playerFailures > 0) store_.clearProofFailures(playerSubject(playerId));
}

}  // namespace zubrel::server

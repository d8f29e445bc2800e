/*
 * Decides whether a password proof may be looked at, and books its outcome, with the counts kept
 * in the store. The check builds the subjects as text keys and reads their blocks; the Check it
 * returns goes back into failed or succeeded, so the outcome lands on the very counter that was
 * read. A player's failures go to one counter: the known token's, else the known address's, else
 * the player's own.
 */
#include "endpoints/ProofThrottle.h"

#include <sodium.h>

#include <cctype>

namespace zubrel::server {
namespace {

// The token goes into the database only hashed: it is a secret like a password, and one
// that is long and random needs no slow hash.
std::string tokenDevice(std::string_view token) {
    // An unfit token gives an empty string, which the callers treat as no device at all. A fit one
    // gives 70 characters: "token:" and the 64 hex digits of a 32-byte hash.
    if (token.size() < 16 || token.size() > 128) return {};
    for (char c : token)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return {};
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return std::string("token:") + hex;
}

// Keeps the two sets of counters apart in one key space: player 7 counts on "player:7" for proofs
// and on "mail:player:7" for mails.
const char* prefixOf(ProofThrottle::Counters counters) {
    return counters == ProofThrottle::Counters::Mail ? "mail:" : "";
}

}  // namespace

std::string ProofThrottle::playerSubject(std::int64_t id) {
    return "player:" + std::to_string(id);
}

std::string ProofThrottle::addressSubject(std::string_view address) const {
    return byAddress(address) ? "address:" + std::string(address) : std::string();
}

void ProofThrottle::deviceSubjects(std::int64_t playerId, const Requester& from, std::string& token,
                                   std::string& address) const {
    const std::string player = playerSubject(playerId);
    const std::string device = tokenDevice(from.device);
    // Must spell the keys as check() does, or an upload would read counters that nothing counts
    // on: "player:7:token:..." here is check's "player:7" plus ":" plus the token device.
    token = device.empty() ? std::string() : player + ":" + device;
    address =
        byAddress(from.address) ? player + ":address:" + std::string(from.address) : std::string();
}

bool ProofThrottle::quiet(const ProofFailures& player, const ProofFailures& address) const {
    const std::int64_t now = clock_.now();
    // The address's failures do not matter here, only its block: succeeded() clears the player's
    // counter alone, so skipping it leaves the address as it would be anyway.
    return player.failures == 0 && player.blockedUntil <= now && address.blockedUntil <= now;
}

// With 5 free and a maxBlock of 300: 4 failures give 0, 5 give 1 s, 8 give 8 s, 13 give 256 s, and
// 14 would give 512 s but are cut to 300. The test for 62 keeps the shift inside 64 bits.
std::int64_t ProofThrottle::blockFor(std::int64_t failures, std::int64_t free) const {
    if (failures < free) return 0;
    const std::int64_t doublings = failures - free;
    if (doublings >= 62) return rule_.maxBlock;
    const std::int64_t seconds = std::int64_t{1} << doublings;
    return seconds < rule_.maxBlock ? seconds : rule_.maxBlock;
}

ProofThrottle::Check ProofThrottle::check(Counters counters, std::int64_t playerId,
                                          const Requester& from) {
    const std::int64_t now = clock_.now();
    const std::string prefix = prefixOf(counters);
    Check out;
    out.playerId = playerId;
    if (byAddress(from.address)) out.address = prefix + addressSubject(from.address);
    // Cleared only by a known token. A known address gets its own counter for the player but still
    // has to pass the address's block below.
    bool addressBlocks = true;
    if (playerId > 0) {
        out.counter = prefix + playerSubject(playerId);
        out.token = tokenDevice(from.device);
        if (!out.token.empty()) out.tokenSeen = store_.deviceSeenAt(playerId, out.token);
        if (byAddress(from.address)) out.addressDevice = "address:" + std::string(from.address);
        if (known(out.tokenSeen, now)) {
            out.counter += ":" + out.token;
            addressBlocks = false;
        } else if (!out.addressDevice.empty()) {
            out.addressSeen = store_.deviceSeenAt(playerId, out.addressDevice);
            if (known(out.addressSeen, now)) out.counter += ":" + out.addressDevice;
        }
        const ProofFailures player = store_.proofFailures(out.counter);
        out.counterFailures = player.failures;
        if (player.blockedUntil > now) {
            out.blocked = true;
            return out;
        }
    }
    out.blocked = addressBlocks && !out.address.empty() &&
                  store_.proofFailures(out.address).blockedUntil > now;
    return out;
}

void ProofThrottle::failed(const Check& checked) {
    const std::int64_t now = clock_.now();
    if (!checked.counter.empty()) {
        store_.addProofFailure(checked.counter, now, rule_.forgetAfter,
                               [&](std::int64_t n) { return blockFor(n, rule_.freePerPlayer); });
    }
    if (!checked.address.empty()) {
        store_.addProofFailure(checked.address, now, rule_.forgetAfter,
                               [&](std::int64_t n) { return blockFor(n, rule_.freePerAddress); });
    }
}

void ProofThrottle::succeeded(const Check& checked, bool proves) {
    // Most proofs are right and the counter has no failures: nothing to write then. A failure
    // counted after the check came after this proof too, and stays.
    if (checked.counterFailures > 0) store_.clearProofFailures(checked.counter);
    if (!proves || checked.playerId <= 0) return;
    const std::int64_t now = clock_.now();
    auto remember = [&](const std::string& device, std::int64_t seen) {
        // A device never seen has 0 here and is written; one seen an hour ago is skipped under the
        // default of a day, which spares a write at nearly every login.
        if (device.empty() || seen > now - rule_.refreshAfter) return;
        store_.rememberDevice(checked.playerId, device, now, now - rule_.knownFor);
    };
    remember(checked.token, checked.tokenSeen);
    // The address is read only when the token was not known; a known token's address need
    // not be noted anew.
    if (!known(checked.tokenSeen, now)) remember(checked.addressDevice, checked.addressSeen);
}

}  // namespace zubrel::server

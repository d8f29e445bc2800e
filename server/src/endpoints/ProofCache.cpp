/*
 * Keeps two tables of recently checked proofs, right ones and wrong ones, under keyed digests of
 * player and proof. The public calls differ only in the table they use and in whether they compare
 * the stored hash; the lookups all end in find and the additions in insert. One mutex guards both
 * tables, while digests are computed outside it because the key is fixed at construction.
 */
#include "endpoints/ProofCache.h"

#include <sodium.h>

#include <stdexcept>

namespace zubrel::server {

ProofCache::ProofCache(const Clock& clock, std::int64_t lifetimeSeconds, std::size_t capacity)
    : clock_(clock), lifetime_(lifetimeSeconds), capacity_(capacity) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
    // A new key for each instance, so a digest is of use only with the cache that made it.
    randombytes_buf(key_.data(), key_.size());
}

ProofCache::Digest ProofCache::digest(std::int64_t playerId, std::string_view proof) const {
    Digest out;
    crypto_generichash_state state;
    crypto_generichash_init(&state, key_.data(), key_.size(), out.size());
    auto id = static_cast<std::uint64_t>(playerId);
    unsigned char idBytes[8];
    // The id goes in as exactly eight bytes, lowest first (258 gives 2, 1, then six zeros), so the
    // place where the proof begins is fixed and two different pairs never feed in the same bytes.
    for (int i = 0; i < 8; ++i) idBytes[i] = static_cast<unsigned char>(id >> (8 * i));
    crypto_generichash_update(&state, idBytes, sizeof idBytes);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(proof.data()),
                              proof.size());
    crypto_generichash_final(&state, out.data(), out.size());
    return out;
}

// storedHash null: any hash.
bool ProofCache::find(Table& table, const Digest& key, const std::string* storedHash) {
    std::lock_guard lock(mutex_);
    auto it = table.find(key);
    if (it == table.end()) return false;
    // An entry is already dead in the second it expires. One verified against another stored hash
    // is erased as well, not just passed over.
    if (it->second.expires <= clock_.now() ||
        (storedHash && it->second.storedHash != *storedHash)) {
        table.erase(it);
        return false;
    }
    return true;
}

void ProofCache::insert(Table& table, std::int64_t playerId, std::string_view proof,
                        const std::string& storedHash) {
    Digest key = digest(playerId, proof);
    std::int64_t now = clock_.now();
    std::lock_guard lock(mutex_);
    if (table.size() >= capacity_) {
        std::erase_if(table, [now](const auto& e) { return e.second.expires <= now; });
        // Still full of live entries: start afresh rather than grow without bound.
        if (table.size() >= capacity_) table.clear();
    }
    // An existing entry is overwritten and its time starts again: with a lifetime of 300, one
    // stored at 1000 lasts until 1300.
    table[key] = Entry{storedHash, now + lifetime_};
}

bool ProofCache::contains(std::int64_t playerId, std::string_view proof,
                          const std::string& storedHash) {
    return find(entries_, digest(playerId, proof), &storedHash);
}

// Needs no stored hash, so it can be asked before the player is read; contains with the same
// digest makes the full check later.
bool ProofCache::holds(const Digest& key) {
    return find(entries_, key, nullptr);
}

bool ProofCache::contains(const Digest& key, const std::string& storedHash) {
    return find(entries_, key, &storedHash);
}

void ProofCache::remember(std::int64_t playerId, std::string_view proof,
                          const std::string& storedHash) {
    insert(entries_, playerId, proof, storedHash);
}

// A wrong verdict holds only for the hash it was reached against, so after a password change the
// same proof counts as unknown again.
bool ProofCache::knownWrong(std::int64_t playerId, std::string_view proof,
                            const std::string& storedHash) {
    return find(wrong_, digest(playerId, proof), &storedHash);
}

void ProofCache::rememberWrong(std::int64_t playerId, std::string_view proof,
                               const std::string& storedHash) {
    insert(wrong_, playerId, proof, storedHash);
}

}  // namespace zubrel::server

#include "ProofCache.h"

#include <sodium.h>

#include <stdexcept>

namespace zubrel::server {

ProofCache::ProofCache(const Clock& clock, std::int64_t lifetimeSeconds, std::size_t capacity)
    : clock_(clock), lifetime_(lifetimeSeconds), capacity_(capacity) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
    randombytes_buf(key_.data(), key_.size());
}

ProofCache::Digest ProofCache::digest(std::int64_t playerId, std::string_view proof) const {
    Digest out;
    crypto_generichash_state state;
    crypto_generichash_init(&state, key_.data(), key_.size(), out.size());
    auto id = static_cast<std::uint64_t>(playerId);
    unsigned char idBytes[8];
    for (int i = 0; i < 8; ++i) idBytes[i] = static_cast<unsigned char>(id >> (8 * i));
    crypto_generichash_update(&state, idBytes, sizeof idBytes);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(proof.data()),
                              proof.size());
    crypto_generichash_final(&state, out.data(), out.size());
    return out;
}

bool ProofCache::contains(std::int64_t playerId, std::string_view proof,
                          const std::string& storedHash) {
    Digest key = digest(playerId, proof);
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    if (it->second.expires <= clock_.now() || it->second.storedHash != storedHash) {
        entries_.erase(it);
        return false;
    }
    return true;
}

void ProofCache::remember(std::int64_t playerId, std::string_view proof,
                          const std::string& storedHash) {
    Digest key = digest(playerId, proof);
    std::int64_t now = clock_.now();
    std::lock_guard lock(mutex_);
    if (entries_.size() >= capacity_) {
        std::erase_if(entries_, [now](const auto& e) { return e.second.expires <= now; });
        // Still full of live entries: start afresh rather than grow without bound.
        if (entries_.size() >= capacity_) entries_.clear();
    }
    entries_[key] = Entry{storedHash, now + lifetime_};
}

}  // namespace zubrel::server

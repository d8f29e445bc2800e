#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "base/Clock.h"

namespace zubrel::server {

// Remembers proofs that argon2id has verified, for a few minutes, so that an upload pass of
// forty games costs one hash and not forty. Entries are keyed by a BLAKE2b hash under a
// random key that lives only in memory, so the cache never holds a password or anything an
// attacker could test guesses against offline. An entry counts only while the player's
// stored hash is the one it was verified against: a password change ends it at once.
//
// Wrong proofs are remembered apart, in the same way: a game that sends forty waiting games
// with an old password costs one verification, and counts as one wrong guess, not forty.
class ProofCache {
  public:
    ProofCache(const Clock& clock, std::int64_t lifetimeSeconds = 300, std::size_t capacity = 4096);

    bool contains(std::int64_t playerId, std::string_view proof, const std::string& storedHash);
    // A proof's entry, for a check made later on another thread without the proof itself.
    using Digest = std::array<unsigned char, 32>;
    Digest digest(std::int64_t playerId, std::string_view proof) const;
    // A right proof is remembered, whatever hash it was verified against.
    bool holds(const Digest& key);
    bool contains(const Digest& key, const std::string& storedHash);
    void remember(std::int64_t playerId, std::string_view proof, const std::string& storedHash);
    bool knownWrong(std::int64_t playerId, std::string_view proof, const std::string& storedHash);
    void rememberWrong(std::int64_t playerId, std::string_view proof,
                       const std::string& storedHash);

  private:
    struct Entry {
        std::string storedHash;
        std::int64_t expires;
    };
    using Table = std::map<Digest, Entry>;
    bool find(Table& table, const Digest& key, const std::string* storedHash);
    void insert(Table& table, std::int64_t playerId, std::string_view proof,
                const std::string& storedHash);

    const Clock& clock_;
    std::int64_t lifetime_;
    std::size_t capacity_;
    std::array<unsigned char, 32> key_{};
    std::mutex mutex_;
    Table entries_;
    Table wrong_;  // apart, so that guesses never push out the players' right proofs
};

}  // namespace zubrel::server

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace zubrel::server {

// One rendered list as the service sends it: the body, and its gzip encoding, made once, on
// the first request that takes it.
class ListReply {
  public:
    explicit ListReply(std::string body) : body_(std::move(body)) {}
    const std::string& body() const { return body_; }
    // Empty when zlib could not make it: send the body then.
    const std::string& gzipped() const;
    // Whether gzipped() returns at once (encoding 100 rows takes up to 2 ms).
    bool gzipReady() const { return gzipReady_.load(std::memory_order_acquire); }

  private:
    std::string body_;
    mutable std::once_flag gzipOnce_;
    mutable std::string gzipped_;
    mutable std::atomic<bool> gzipReady_ = false;
};

// Rendered result lists, kept until an upload changes them. A list is one game type, all
// players or one, all time or one month of play. A stored game changes the four lists it can
// enter; a player's new level (from an upload or an award) shows in every list that has the
// player's rows, so the store's count of level changes moving on clears them all.
class ListCache {
  public:
    struct Key {
        int gameType = 0;
        std::int64_t playerId = 0;  // 0: all players
        int month = 0;              // 0: all time; else year * 12 + month
        bool operator==(const Key&) const = default;
    };

    explicit ListCache(std::size_t maxBytes = 32u << 20) : maxBytes_(maxBytes) {}

    // Call with the store's count of level changes before looking a list up.
    void sync(std::int64_t levelChanges);
    // Read before asking the store; a reply is kept only if nothing changed since.
    std::uint64_t generation() const;
    std::shared_ptr<const ListReply> find(const Key& key) const;
    void put(const Key& key, std::shared_ptr<const ListReply> reply, std::uint64_t generation);

    void gameStored(int gameType, std::int64_t playerId, int year, int month);

  private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::int64_t>()(k.playerId * 131 + k.month * 7 + k.gameType);
        }
    };
    void erase(const Key& key);
    void clear();

    mutable std::shared_mutex mutex_;
    std::uint64_t generation_ = 0;
    std::int64_t levelChanges_ = -1;
    std::unordered_map<Key, std::shared_ptr<const ListReply>, KeyHash> entries_;
    std::size_t bytes_ = 0;  // of the bodies; an encoding adds a tenth or so
    std::size_t maxBytes_;
};

}  // namespace zubrel::server

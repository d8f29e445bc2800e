/*
 * Keeps rendered result lists in memory behind a reader-writer lock and compresses each at most
 * once, on demand. A reader syncs, looks its key up and, on a miss, takes the generation before
 * asking the store and hands it back to put. Both sync and gameStored advance the generation,
 * which is how put notices a change made meanwhile. The private clear and erase take no lock:
 * their callers hold it exclusively.
 */
#include "endpoints/ListCache.h"

#include "base/ContentCoding.h"

namespace zubrel::server {

const std::string& ListReply::gzipped() const {
    std::call_once(gzipOnce_, [this] {
        if (auto encoded = server::gzipped(body_)) gzipped_ = std::move(*encoded);
        // Set even when the encoding failed, since the call no longer has to wait then either. The
        // release store pairs with the acquire load in gzipReady.
        gzipReady_.store(true, std::memory_order_release);
    });
    return gzipped_;
}

void ListCache::sync(std::int64_t levelChanges) {
    {
        std::shared_lock lock(mutex_);
        if (levelChanges == levelChanges_) return;
    }
    std::unique_lock lock(mutex_);
    // Another thread may have synced between the two locks; clearing again would throw away lists
    // rendered since.
    if (levelChanges == levelChanges_) return;
    levelChanges_ = levelChanges;
    ++generation_;
    clear();
}

void ListCache::clear() {
    entries_.clear();
    bytes_ = 0;
}

std::uint64_t ListCache::generation() const {
    std::shared_lock lock(mutex_);
    return generation_;
}

std::shared_ptr<const ListReply> ListCache::find(const Key& key) const {
    std::shared_lock lock(mutex_);
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second;
}

void ListCache::put(const Key& key, std::shared_ptr<const ListReply> reply,
                    std::uint64_t generation) {
    std::unique_lock lock(mutex_);
    if (generation != generation_) return;  // an upload came in between: maybe stale
    // Full: start again rather than track ages; the lists asked for come back at once.
    const std::size_t size = reply->body().size();
    if (bytes_ + size > maxBytes_) clear();
    // emplace does not replace an existing entry, so the old one goes first and its bytes are
    // taken off the total.
    erase(key);
    bytes_ += size;
    entries_.emplace(key, std::move(reply));
}

void ListCache::erase(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    bytes_ -= it->second->body().size();
    entries_.erase(it);
}

void ListCache::gameStored(int gameType, std::int64_t playerId, int year, int month) {
    std::unique_lock lock(mutex_);
    // Advanced even if none of the lists is cached, because one may be being read from the store
    // right now.
    ++generation_;
    const int m = year * 12 + month;
    // A game of type 1 by player 7 in March 2024 drops {1, 0, 0}, {1, 0, 24291}, {1, 7, 0} and {1,
    // 7, 24291}.
    for (std::int64_t player : {std::int64_t(0), playerId})
        for (int period : {0, m}) erase({gameType, player, period});
}

}  // namespace zubrel::server

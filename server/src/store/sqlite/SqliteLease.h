#pragma once
// The pool's lease, shared by the files that implement SqliteStore.
#include "store/sqlite/SqliteStore.h"

namespace zubrel::server {

// A pooled connection, handed back when the request is done with it.
class SqliteStore::Lease {
  public:
    explicit Lease(SqliteStore& store) : store_(store) {
        std::unique_lock lock(store_.mutex_);
        store_.available_.wait(lock, [&] { return !store_.idle_.empty(); });
        connection_ = std::move(store_.idle_.back());
        store_.idle_.pop_back();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
        {
            std::lock_guard lock(store_.mutex_);
            store_.idle_.push_back(std::move(connection_));
        }
        store_.available_.notify_one();
    }
    sqlite::Connection& operator*() { return *connection_; }
    sqlite::Connection* operator->() { return connection_.get(); }

  private:
    SqliteStore& store_;
    std::unique_ptr<sqlite::Connection> connection_;
};

// The connection every write goes through: one writer at a time inside the process, and
// its page cache stays valid from one write to the next (a commit on another connection of
// the file makes a connection read its pages again).
class SqliteStore::Writer {
  public:
    explicit Writer(SqliteStore& store) : lock_(store.writeMutex_), connection_(*store.writer_) {}
    sqlite::Connection& operator*() { return connection_; }
    sqlite::Connection* operator->() { return &connection_; }

  private:
    std::lock_guard<std::mutex> lock_;
    sqlite::Connection& connection_;
};

}  // namespace zubrel::server

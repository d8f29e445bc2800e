#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "store/SqlStore.h"
#include "store/pg/Pg.h"

namespace zubrel::server {

// The store for several service processes: one PostgreSQL database that all of them share.
// Each process keeps a small pool of connections, opened when first needed and opened again
// after the database restarted; a request that finds the database away fails at once (or
// after the time-outs of pg::Limits) with StoreError, and the next one tries again. Whatever
// must hold across processes is in the database; the schema carries its version in
// schema_version and is migrated on open, one process at a time.
class PgStore final : public SqlStore {
  public:
    PgStore(const std::string& url, std::size_t connections, pg::Limits limits = {});

    static constexpr int kSchemaVersion = 5;

    GameInsertOutcome insertGame(const GameRecord& game, int gameXp, std::int64_t dayNumber,
                                 std::int64_t receivedAt) override;
    std::vector<std::optional<GameInsertOutcome>> insertGames(
        const std::vector<NewGame>& games) override;
    std::int64_t levelChanges() override;

  private:
    Session session(Use use) override;
    void readMonthResults(sql::Database& db, int gameType, int firstMonth,
                          RankStanding& standing) override;
    void readRankPlayers(sql::Database& db, int gameType, int firstMonth,
                         const std::vector<std::int64_t>& chosen, RankStanding& standing) override;
    // A pooled connection, opened (again) when it is missing or was lost.
    class Lease {
      public:
        explicit Lease(PgStore& store);
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();
        pg::Connection& operator*() { return *connection_; }
        pg::Connection* operator->() { return connection_.get(); }

      private:
        PgStore& store_;
        std::unique_ptr<pg::Connection> connection_;
    };
    struct PendingGame {
        const NewGame* game;
        GameInsertOutcome outcome;
        std::exception_ptr error;
        bool done;
    };
    void writeGames(const std::vector<PendingGame*>& batch);
    void migrate(pg::Connection& db);

    static constexpr int kAttempts = 5;
    static pg::Result retried(const std::function<pg::Result()>& transaction);

    std::string url_;
    pg::Limits limits_;
    std::string writer_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<pg::Connection>> idle_;  // null: not connected
    // Uploads waiting for a batch, as in SqliteStore: one transaction for all that arrive
    // while the batches under way are written.
    std::mutex queueMutex_;
    std::condition_variable written_;
    std::vector<PendingGame*> queue_;
    static constexpr std::size_t kWriters = 4;
    std::size_t maxWriters_ = 1;  // at most half the pool, so that reads still find one
    std::size_t writers_ = 0;
};

}  // namespace zubrel::server

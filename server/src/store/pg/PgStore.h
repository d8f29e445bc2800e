#pragma once

#include <array>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    ~PgStore() override;

    static constexpr int kSchemaVersion = 6;

    GameInsertOutcome insertGame(const GameRecord& game, int gameXp, std::int64_t dayNumber,
                                 std::int64_t receivedAt) override;
    std::vector<std::optional<GameInsertOutcome>> insertGames(
        const std::vector<NewGame>& games) override;
    std::int64_t levelChanges() override;
    bool insertGameLater(const NewGame& game, std::shared_ptr<const UploadProof> proof,
                         InsertDone then) override;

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
    // Uploads whose proof is known, checked and stored by one thread on a connection of its
    // own: every upload queued meanwhile goes into its next transaction.
    struct LaterGame {
        NewGame game;
        std::shared_ptr<const UploadProof> proof;
        InsertDone then;
        GameInsertOutcome outcome;
        std::exception_ptr error;
        // Its player was locked by another writer: it goes into the lane's next batch, which
        // waits for that lock.
        bool deferred = false;
        bool again = false;
    };
    // Each player's uploads go to one lane of kLanes, each with its thread and connection:
    // batches of different lanes share no player, so they never wait for each other's row
    // locks and run side by side in the database.
    struct Lane {
        std::condition_variable wake;
        std::vector<std::unique_ptr<LaterGame>> queue;
        std::unique_ptr<pg::Connection> connection;  // opened when needed
        std::thread thread;
    };
    static constexpr std::size_t kLanes = 4;
    void writeUploads(Lane& lane, std::size_t index);
    void writeChecked(Lane& lane, std::size_t index, const std::vector<LaterGame*>& batch);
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

    std::mutex laterMutex_;  // the lanes' queues and laterStop_
    bool laterStop_ = false;
    // Last: their threads use the members above.
    std::array<Lane, kLanes> lanes_;
};

}  // namespace zubrel::server

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "store/SqlStore.h"
#include "store/sqlite/Sqlite.h"
#include "store/sqlite/SqliteFrameVfs.h"

namespace zubrel::server {

// WAL pages: a commit that leaves `pages` more than the last checkpoint copied starts one on
// the store's own thread; past `limit` the writers wait for a catch-up.
struct WalCheckpoints {
    int pages = 1000;
    int limit = 4000;
};

// The default store: one SQLite file in WAL mode, so readers never wait for the writer.
// Each request borrows a connection from a small pool; a connection is never used by two
// threads at once. The schema carries its version (user_version) and is migrated on open.
class SqliteStore final : public SqlStore {
  public:
    // pragmas run on every connection after the defaults (the bench's seeding tool uses a
    // large cache and no sync).
    SqliteStore(const std::string& path, std::size_t connections, const std::string& pragmas = "",
                WalCheckpoints checkpoints = {});
    ~SqliteStore() override;

    static constexpr int kSchemaVersion = 7;
    // The longest a list sent from the cache may miss a level changed outside this process.
    static constexpr std::chrono::milliseconds kOutsideChanges{2};

    GameInsertOutcome insertGame(const GameRecord& game, int gameXp, std::int64_t dayNumber,
                                 std::int64_t receivedAt) override;
    std::int64_t levelChanges() override;
    std::optional<std::int64_t> levelChangesAtOnce() noexcept override;

    bool insertGameLater(const NewGame& game, std::shared_ptr<const UploadProof> proof,
                         InsertDone then) override;

    using NewGame = server::NewGame;
    std::vector<std::optional<GameInsertOutcome>> insertGames(
        const std::vector<NewGame>& games) override;

  private:
    Session session(Use use) override;
    void readMonthResults(sql::Database& db, int gameType, int firstMonth,
                          RankStanding& standing) override;
    void readRankPlayers(sql::Database& db, int gameType, int firstMonth,
                         const std::vector<std::int64_t>& chosen, RankStanding& standing) override;
    class Lease;
    class Writer;
    struct PendingGame {
        const NewGame* game = nullptr;
        GameInsertOutcome outcome;
        std::exception_ptr error;
        bool done = false;
        bool newMonthBest = false;
        std::condition_variable wake;  // done, under queueMutex_
        // A game nobody waits for (insertGameLater): its own copy, and its answer.
        NewGame owned;
        std::shared_ptr<const UploadProof> proof;
        InsertDone then;
    };
    // Sets newMonthBest when the game is its player's new best of the month.
    static void applyGame(sqlite::Connection& db, PendingGame& pending);
    using MonthResults = std::vector<std::pair<int, std::int64_t>>;
    std::shared_ptr<const MonthResults> monthResults(sql::Database& db, int gameType, int month,
                                                     std::uint64_t generation);
    void writeGames(const std::vector<PendingGame*>& batch);
    // False when a game failed without savepoints: nothing was written.
    bool writeBatch(const std::vector<PendingGame*>& batch, bool savepoints);
    void migrate(sqlite::Connection& connection);
    static void addNameKeyColumn(sqlite::Connection& connection);
    static void addDailyBestColumns(sqlite::Connection& connection);
    static void fillNameKeys(sqlite::Connection& connection);

    // One writer at a time inside the process: SQLite's own busy wait sleeps in steps of
    // up to 100 ms, which parallel uploads would hit on every collision.
    std::mutex writeMutex_;
    // Uploads waiting for the batch being written, and the thread that writes them.
    void writeUploads();
    std::mutex queueMutex_;
    std::condition_variable uploadsWake_;
    std::vector<PendingGame*> queue_;
    bool uploadsStop_ = false;

    // Checkpoints run on a thread and connection of their own, so that no request waits for
    // their fsyncs (SQLite's own automatic checkpoint would run inside a commit, under the
    // write lock).
    static int walCommitted(void* self, sqlite3* db, const char* name, int pages);
    void checkpoint();
    const WalCheckpoints checkpoints_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    int walPages_ = 0;                         // in the WAL after the latest commit
    int tried_ = 0;                            // in the WAL when the latest checkpoint began
    static constexpr int kCatchUpWaitMs = 50;  // for the readers still in the log
    static constexpr int kApproachPasses = 4;  // passive ones before a catch-up, at most
    static constexpr int kFewPages = 64;       // left for the catch-up itself
    bool catchUpWanted_ = false;
    bool catchUpFailed_ = false;
    std::uint64_t catchUps_ = 0;
    std::condition_variable caughtUp_;
    void waitForCatchUp();
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<sqlite::Connection>> idle_;
    // The writer's WAL frames go out a commit at a time; it outlives the writer's connection.
    sqlite::FrameVfs frameVfs_;
    std::unique_ptr<sqlite::Connection> writer_;  // every write, under writeMutex_
    std::unique_ptr<sqlite::Connection> checkpointer_;
    // levelChangesAtOnce's own connection, which never waits for a lock, and the count it
    // read last: kept while this process commits nothing, for at most kOutsideChanges, the
    // longest a change made outside this process (another process, an admin command) may
    // take to reach the lists sent from the cache.
    std::mutex atOnceMutex_;
    std::unique_ptr<sqlite::Connection> atOnce_;
    std::optional<std::int64_t> atOnceCount_;
    std::uint64_t atOnceCommits_ = 0;
    std::chrono::steady_clock::time_point atOnceAt_;
    // Every commit of the writer, counted as soon as other connections see it.
    std::atomic<std::uint64_t> commits_{0};
    // Last: they use the members above.
    std::thread checkpointThread_;
    std::thread uploadsThread_;

    // Each month's count of players per best, as the rank reads it: read from the table once,
    // dropped when a stored game changes the month. A copy read before a change (its
    // generation older) is not kept.
    std::mutex resultsMutex_;
    std::uint64_t resultsGeneration_ = 0;
    std::map<std::pair<int, int>, std::shared_ptr<const MonthResults>> results_;
};

}  // namespace zubrel::server

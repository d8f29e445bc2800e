#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Sqlite.h"
#include "Store.h"

namespace zubrel::server {

// The default store: one SQLite file in WAL mode, so readers never wait for the writer.
// Each request borrows a connection from a small pool; a connection is never used by two
// threads at once. The schema carries its version (user_version) and is migrated on open.
class SqliteStore final : public Store {
  public:
    // pragmas run on every connection after the defaults (the bench's seeding tool uses a
    // large cache and no sync).
    SqliteStore(const std::string& path, std::size_t connections, const std::string& pragmas = "");

    static constexpr int kSchemaVersion = 5;

    std::optional<std::int64_t> insertPlayer(const std::string& name,
                                             const std::string& passwordHash,
                                             const std::string& created, std::int64_t now) override;
    std::optional<PlayerRecord> playerById(std::int64_t id) override;
    std::optional<PlayerRecord> playerByName(const std::string& name) override;
    void setEmail(std::int64_t id, const std::string& email) override;
    void setPasswordHash(std::int64_t id, const std::string& passwordHash) override;
    bool setOneTimePassword(std::int64_t id, const std::string& hash, std::int64_t expires,
                            std::int64_t mailedAt, std::int64_t lastMailAt) override;
    bool promoteOneTimePassword(std::int64_t id, const std::string& oneTimeHash) override;
    GameInsertOutcome insertGame(const GameRecord& game, int gameXp, std::int64_t dayNumber,
                                 std::int64_t receivedAt) override;
    std::vector<StoredGame> readGames(const GameQuery& query) override;
    std::int64_t levelChanges() override;
    RankStanding rankStanding(int gameType, int firstMonth, int paidPlaces, int rows) override;
    std::vector<MonthBest> monthBests(int gameType, const DateTime& from,
                                      const DateTime& to) override;

    using NewGame = server::NewGame;
    std::vector<std::optional<GameInsertOutcome>> insertGames(
        const std::vector<NewGame>& games) override;

    std::int64_t insertNews(const NewsItem& item) override;
    bool setNewsStatus(std::int64_t id, int status) override;
    NewsSet readNews() override;

    std::int64_t insertTournament(const Tournament& t) override;
    std::optional<Tournament> tournamentById(std::int64_t id) override;
    std::vector<Tournament> listTournaments(std::int64_t endedAfter, std::size_t limit) override;
    std::vector<Tournament> allTournaments() override;
    bool cancelTournament(std::int64_t id, std::int64_t now) override;
    bool endTournament(std::int64_t id, std::int64_t now) override;
    std::vector<TournamentEntry> playerEntries(std::int64_t playerId, std::int64_t endedAfter,
                                               std::size_t limit) override;
    std::optional<int> joinTournament(std::int64_t tournamentId, std::int64_t playerId, int status,
                                      std::int64_t now) override;
    GameStartOutcome startTournamentGame(std::int64_t tournamentId, std::int64_t playerId,
                                         std::int64_t now) override;
    std::optional<std::int64_t> linkTournamentGame(std::int64_t tournamentGameId,
                                                   std::int64_t gameId, std::int64_t now) override;
    std::vector<StandingRow> standings(std::int64_t tournamentId) override;
    std::vector<Tournament> dueTournaments(std::int64_t now) override;
    std::optional<std::int64_t> nextUnsettledEnd() override;
    void settleTournament(std::int64_t tournamentId, const SettleRule& rule) override;
    std::vector<SettledPlace> settlement(std::int64_t tournamentId) override;
    std::vector<StarsRow> readStars(int gameType, std::size_t limit) override;
    std::int64_t monthlyNext(std::int64_t current) override;
    void setMonthlyNext(std::int64_t month) override;
    bool awardMonth(int gameType, std::int64_t month, const std::vector<XpAward>& awards) override;
    ProofFailures proofFailures(const std::string& subject) override;
    ProofFailures addProofFailure(
        const std::string& subject, std::int64_t now, std::int64_t forgetAfter,
        const std::function<std::int64_t(std::int64_t failures)>& blockSeconds) override;
    void clearProofFailures(const std::string& subject) override;

  private:
    class Lease;
    struct PendingGame {
        const NewGame* game;
        GameInsertOutcome outcome;
        std::exception_ptr error;
        bool done;
        bool newMonthBest = false;
    };
    // Sets newMonthBest when the game is its player's new best of the month.
    static void applyGame(sqlite::Connection& db, PendingGame& pending);
    using MonthResults = std::vector<std::pair<int, std::int64_t>>;
    std::shared_ptr<const MonthResults> monthResults(sqlite::Connection& db, int gameType,
                                                     int month, std::uint64_t generation);
    void writeGames(const std::vector<PendingGame*>& batch);
    void migrate(sqlite::Connection& connection);
    static std::optional<PlayerRecord> readPlayer(sqlite::Statement& statement);
    static std::optional<Tournament> tournamentIn(sqlite::Connection& db, std::int64_t id);
    static std::vector<Tournament> readTournaments(sqlite::Statement& statement);
    static std::vector<StandingRow> standingsIn(sqlite::Connection& db, std::int64_t id);
    static void addNameKeyColumn(sqlite::Connection& connection);
    static void fillNameKeys(sqlite::Connection& connection);

    // One writer at a time inside the process: SQLite's own busy wait sleeps in steps of
    // up to 100 ms, which parallel uploads would hit on every collision.
    std::mutex writeMutex_;
    // Uploads waiting for the batch being written.
    std::mutex queueMutex_;
    std::condition_variable written_;
    std::vector<PendingGame*> queue_;
    bool writing_ = false;
    static constexpr int kWriterRounds = 8;  // batches one writer writes before handing over

    // Checkpoints: the writer of uploads runs one outside the write lock (and its fsyncs)
    // once the WAL has kEarlyCheckpointPages; any commit still runs one at kCheckpointPages,
    // as SQLite's automatic checkpoint would.
    static int walCommitted(void* self, sqlite3* db, const char* name, int pages);
    void checkpointEarly();
    static constexpr int kEarlyCheckpointPages = 256;
    static constexpr int kCheckpointPages = 1000;
    std::atomic<int> walPages_{0};
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<sqlite::Connection>> idle_;

    // Each month's count of players per best, as the rank reads it: read from the table once,
    // dropped when a stored game changes the month. A copy read before a change (its
    // generation older) is not kept.
    std::mutex resultsMutex_;
    std::uint64_t resultsGeneration_ = 0;
    std::map<std::pair<int, int>, std::shared_ptr<const MonthResults>> results_;
};

}  // namespace zubrel::server

#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Pg.h"
#include "Store.h"

namespace zubrel::server {

// The store for several service processes: one PostgreSQL database that all of them share.
// Each process keeps a small pool of connections, opened when first needed and opened again
// after the database restarted; a request that finds the database away fails at once (or
// after the time-outs of pg::Limits) with StoreError, and the next one tries again. Whatever
// must hold across processes is in the database; the schema carries its version in
// schema_version and is migrated on open, one process at a time.
class PgStore final : public Store {
  public:
    PgStore(const std::string& url, std::size_t connections, pg::Limits limits = {});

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
    std::vector<std::optional<GameInsertOutcome>> insertGames(
        const std::vector<NewGame>& games) override;
    std::vector<StoredGame> readGames(const GameQuery& query) override;
    std::int64_t levelChanges() override;
    RankStanding rankStanding(int gameType, int firstMonth, int paidPlaces, int rows) override;
    std::vector<MonthBest> monthBests(int gameType, const DateTime& from,
                                      const DateTime& to) override;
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
    LinkOutcome linkTournamentGame(std::int64_t tournamentGameId, std::int64_t gameId,
                                   std::int64_t now) override;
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
    std::int64_t deviceSeenAt(std::int64_t playerId, const std::string& device) override;
    void rememberDevice(std::int64_t playerId, const std::string& device, std::int64_t now,
                        std::int64_t forgetBefore) override;
    bool takeRateSlot(const std::string& subject, std::int64_t now, std::int64_t interval,
                      std::int64_t window) override;
    void returnRateSlot(const std::string& subject, std::int64_t interval) override;

  private:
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
    static std::optional<Tournament> tournamentIn(pg::Connection& db, std::int64_t id,
                                                  bool forUpdate);
    static std::vector<StandingRow> standingsIn(pg::Connection& db, std::int64_t id);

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

/*
 * Declares a store whose public methods run SQL on a connection obtained from the derived class,
 * so the class itself has no fields and no connection of its own. A tournament method opens a
 * session for reading or writing, takes the database out of it and prepares its statements there;
 * where several statements must agree, it wraps them in one transaction. The static helpers at the
 * end take an open database instead, so they can join a transaction that the caller already holds.
 * A derived class has to supply the session and the two rank reads.
 */
#pragma once

#include <vector>

#include "model/Store.h"
#include "store/SqlDatabase.h"

namespace zubrel::server {

// What both databases store the same way, written once over sql::Database: players, games
// read back, the rank's standing, news, tournaments, awards and the throttle's counters.
// Each dialect keeps what is its own: where connections come from, the schema's history,
// how uploads are batched and written, and the count of level changes.
class SqlStore : public Store {
  public:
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
    std::vector<StoredGame> readGames(const GameQuery& query) override;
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
    // False when no row changed: the id is unknown, the tournament is already cancelled or
    // settled, or its begin lies before now.
    bool cancelTournament(std::int64_t id, std::int64_t now) override;
    bool endTournament(std::int64_t id, std::int64_t now) override;
    std::vector<TournamentEntry> playerEntries(std::int64_t playerId, std::int64_t endedAfter,
                                               std::size_t limit) override;
    // Returns the status that was stored, which can differ from the one asked for; nullopt means
    // the request was turned down and nothing was written.
    std::optional<int> joinTournament(std::int64_t tournamentId, std::int64_t playerId, int status,
                                      std::int64_t now) override;
    GameStartOutcome startTournamentGame(std::int64_t tournamentId, std::int64_t playerId,
                                         std::int64_t now) override;
    LinkOutcome linkTournamentGame(std::int64_t tournamentGameId, std::int64_t gameId,
                                   std::int64_t now) override;
    std::vector<StandingRow> standings(std::int64_t tournamentId) override;
    std::vector<Tournament> dueTournaments(std::int64_t now) override;
    // The earliest end among tournaments neither cancelled nor settled, which may already lie in
    // the past; nullopt when there is none.
    std::optional<std::int64_t> nextUnsettledEnd() override;
    void settleTournament(std::int64_t tournamentId, const SettleRule& rule) override;
    std::vector<SettledPlace> settlement(std::int64_t tournamentId) override;
    std::vector<StarsRow> readStars(int gameType, std::size_t limit) override;
    std::int64_t monthlyNext(std::int64_t current) override;
    // Moves the stored month forward only; a smaller value leaves it as it is.
    void setMonthlyNext(std::int64_t month) override;
    // False when this game type and month were already awarded, in which case no XP is added.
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

    // A connection for one request, handed back when it ends.
    class Request {
      public:
        virtual ~Request() = default;
        virtual sql::Database& db() = 0;
    };
    using Session = sql::InPlace<Request, 96>;

  protected:
    // Chosen before the first statement. Note that monthlyNext asks for Write although it returns
    // a value, because its first call inserts the row it reads.
    enum class Use { Read, Write };
    // The session has to outlive the statements and transactions made from its db(). The
    // tournament methods therefore declare it first, since locals are destroyed in reverse order.
    virtual Session session(Use use) = 0;

    // The rank's reads that each database does its own way, inside the rank's snapshot:
    // every month's count of players per best, and the chosen players with their bests.
    virtual void readMonthResults(sql::Database& db, int gameType, int firstMonth,
                                  RankStanding& standing) = 0;
    virtual void readRankPlayers(sql::Database& db, int gameType, int firstMonth,
                                 const std::vector<std::int64_t>& chosen,
                                 RankStanding& standing) = 0;

  private:
    // With forUpdate the row lock lasts until the caller's transaction ends, so pass it only from
    // inside one.
    static std::optional<Tournament> tournamentIn(sql::Database& db, std::int64_t id,
                                                  bool forUpdate);
    // Shared by the plain read and by settlement, which calls it under the tournament's lock so
    // that no link can slip in between the standings and the results.
    static std::vector<StandingRow> standingsIn(sql::Database& db, std::int64_t id);
};

}  // namespace zubrel::server

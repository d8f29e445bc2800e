#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Game.h"
#include "model/News.h"

namespace zubrel::server {

struct PlayerRecord {
    std::int64_t id = 0;
    std::string name;
    std::string email;
    std::string passwordHash;
    // A one-time password from a forgotten-password mail, valid beside the password until
    // it expires or is first used.
    std::string oneTimeHash;  // empty when none
    std::int64_t oneTimeExpires = 0;
    std::int64_t lastMailAt = 0;  // 0 when never mailed
    std::int64_t xp = 0;
};

struct StoredGame {
    std::int64_t id = 0;
    GameRecord game;
    std::string playerName;
    std::int64_t playerXp = 0;
};

struct GameQuery {
    int gameType = 4;
    std::int64_t playerId = 0;  // 0: all players
    std::optional<int> year;    // with month: only games played in that month
    std::optional<int> month;
    int limit = 100;
};

// A player's best result of one month and game type.
struct MonthBest {
    std::int64_t playerId = 0;
    std::string playerName;
    std::int64_t playerXp = 0;
    int year = 0, month = 0;
    int result = 0;
};

struct GameInsertOutcome {
    std::int64_t gameId = 0;
    bool created = false;
    std::int64_t playerXp = 0;
    bool unproven = false;  // its UploadProof did not admit it: nothing stored or answered
};

// A game to store with its XP, its day of arrival (for the three best of a day) and time of
// arrival.
struct NewGame {
    GameRecord game;
    int xp = 0;
    std::int64_t day = 0;
    std::int64_t receivedAt = 0;
};

// What the monthly rank needs of a window of months, read in one snapshot.
struct RankStanding {
    static constexpr int kMonths = 12;
    // Per month of the window, oldest first: each best result of the month with the number
    // of players whose best it is, best first. A player's place is one more than the players
    // above that result.
    std::array<std::vector<std::pair<int, std::int64_t>>, kMonths> results;
    struct Player {
        std::int64_t id = 0;
        std::string name;
        std::int64_t xp = 0;
        std::array<std::optional<int>, kMonths> bests;
    };
    // Every player placed within the paid places of some month, and after them the players
    // the rank orders next, enough to fill the rows asked for; all of them when fewer.
    std::vector<Player> players;
};

// A tournament as the operator set it up. Times are Unix seconds (UTC).
struct Tournament {
    std::int64_t id = 0;
    std::string name;
    int gameType = 4;
    std::int64_t activeFrom = 0, activeTo = 0;  // while it is the one the game shows first
    std::int64_t begin = 0, end = 0;            // the playing period, both ends included
    int maxGames = 0;
    int value = 0;  // the winner's stars
    bool cancelled = false;
    bool settled = false;  // its stars and XP are awarded; finished from then on
};

// A player's entry in a tournament; the games left are counted here only.
struct TournamentEntry {
    std::int64_t id = 0;
    std::int64_t tournamentId = 0;
    std::int64_t playerId = 0;
    int status = 0;  // 1 joined, 2 left, 9 no games left
    int gamesLeft = 0;
};

struct GameStartOutcome {
    enum Kind { Started, NotJoined, NoGamesLeft, Refused } kind = Refused;
    std::int64_t tournamentGameId = 0;
};

// What became of a link: Closed when the tournament was cancelled or the game was played
// after its end, Refused for anything else the game or the tournament game does not meet.
struct LinkOutcome {
    enum Kind { Linked, Closed, Refused } kind = Refused;
    std::int64_t tournamentId = 0;  // when linked
};

// A player's best linked game in a tournament.
struct StandingRow {
    StoredGame best;
    int games = 0;  // linked games of the player
};

// What a settlement gives one player who played.
struct SettledPlace {
    std::int64_t playerId = 0;
    int place = 0;
    int result = 0;
    std::int64_t starsCents = 0;
    int xp = 0;
};

struct XpAward {
    std::int64_t playerId = 0;
    int xp = 0;
};

// One row of the stars table of a game type.
struct StarsRow {
    std::int64_t playerId = 0;
    std::string playerName;
    std::int64_t playerXp = 0;
    std::int64_t starsCents = 0;
    int lastPlace = 0;  // of the player's latest settled tournament of the type
    int lastResult = 0;
};

// The wrong proofs of one subject ("player:17", "address:192.0.2.4").
struct ProofFailures {
    std::int64_t failures = 0;
    std::int64_t blockedUntil = 0;  // seconds since the epoch; 0 when not blocked
};

// Any failure of the storage itself; endpoints answer it with their failure code.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The database could not be reached or did not answer in time: another try at once would
// wait as long again.
class StoreUnavailable : public StoreError {
  public:
    using StoreError::StoreError;
};

// An upload's proof, taken by the store inside the insert's own transaction, so that a
// proof already known to be right costs no read of its own: the store reads the player's
// stored password hash and the wrong proofs counted against the two subjects and asks
// admits. A game it does not admit is neither stored nor answered (unproven).
struct UploadProof {
    std::string playerSubject;
    std::string addressSubject;  // empty: none
    // The counters of the requester's devices, should they be known: their failures summed,
    // their latest block. Empty: none.
    std::string tokenSubject, deviceAddressSubject;
    std::function<bool(const std::string& storedHash, const ProofFailures& player,
                       const ProofFailures& address, const ProofFailures& devices)>
        admits;
};

// Everything the service keeps. Endpoints speak only to this interface, so another database
// can stand behind it. Every method is safe to call from several threads at once.
class Store {
  public:
    virtual ~Store() = default;

    // nullopt when the name is taken: the same name, or one with the same key (names::key),
    // which looks the same.
    virtual std::optional<std::int64_t> insertPlayer(const std::string& name,
                                                     const std::string& passwordHash,
                                                     const std::string& created,
                                                     std::int64_t now) = 0;
    virtual std::optional<PlayerRecord> playerById(std::int64_t id) = 0;
    virtual std::optional<PlayerRecord> playerByName(const std::string& name) = 0;

    virtual void setEmail(std::int64_t id, const std::string& email) = 0;
    // Replaces the password and drops any one-time password.
    virtual void setPasswordHash(std::int64_t id, const std::string& passwordHash) = 0;
    // Only while the last mail's time is still lastMailAt, as the caller read it: of two
    // requests at once (in two processes) one sets its password and mails, and the other,
    // answered false, leaves the first mail valid.
    virtual bool setOneTimePassword(std::int64_t id, const std::string& hash, std::int64_t expires,
                                    std::int64_t mailedAt, std::int64_t lastMailAt) = 0;
    // Makes the one-time password the password, if it is still the one given.
    virtual bool promoteOneTimePassword(std::int64_t id, const std::string& oneTimeHash) = 0;

    // Stores a game once per player, local id and date-time of play; a repeat answers the
    // first one's id. gameXp is this game's XP; the player's XP counts the three best of
    // each day (dayNumber) and game type. receivedAt is the service's time of arrival.
    virtual GameInsertOutcome insertGame(const GameRecord& game, int gameXp, std::int64_t dayNumber,
                                         std::int64_t receivedAt) = 0;
    // As insertGame, without waiting: done is called once, on the store's own thread, with
    // the outcome or the failure. Only for a game its proof admits (see UploadProof). False
    // when the store does not take games this way: nothing was done then.
    using InsertDone = std::function<void(GameInsertOutcome, std::exception_ptr)>;
    virtual bool insertGameLater(const NewGame&, std::shared_ptr<const UploadProof>, InsertDone) {
        return false;
    }
    // Stores games in one transaction, as batched uploads are; nullopt for a game the store
    // refused (its changes alone taken back). For filling a store in bulk.
    virtual std::vector<std::optional<GameInsertOutcome>> insertGames(
        const std::vector<NewGame>& games) = 0;
    // Ranked by result, best first.
    virtual std::vector<StoredGame> readGames(const GameQuery& query) = 0;
    // Grows with every change of a player's level, by upload or award, in any process. A
    // store that several processes share counts every stored game too: a process learns of
    // no other way that another one changed a list it keeps.
    virtual std::int64_t levelChanges() = 0;
    // levelChanges() as known at once, without waiting for the database or for another
    // thread: the service's event loop answers a cached list with it. A change made through
    // this store counts at once, one made outside the process within a few milliseconds
    // (SqliteStore::kOutsideChanges). nullopt when it cannot be known that way (a database
    // across the network, a busy one).
    virtual std::optional<std::int64_t> levelChangesAtOnce() noexcept { return std::nullopt; }
    // The twelve months from firstMonth (year * 12 + month - 1) on, for a rank of rows rows
    // where places 1 to paidPlaces earn points.
    virtual RankStanding rankStanding(int gameType, int firstMonth, int paidPlaces, int rows) = 0;
    // Each player's best of each month of play in [from, to).
    virtual std::vector<MonthBest> monthBests(int gameType, const DateTime& from,
                                              const DateTime& to) = 0;
    // News: a new message starts seen by the preview player only. The version, which makes
    // every game mark its news, grows only when a message is published.
    virtual std::int64_t insertNews(const NewsItem& item) = 0;
    // False when there is no such message.
    virtual bool setNewsStatus(std::int64_t id, int status) = 0;
    virtual NewsSet readNews() = 0;

    // Tournaments. The rules of joining, starting and linking are checked inside the store's
    // own transaction, so parallel requests cannot both spend the last game.
    virtual std::int64_t insertTournament(const Tournament& t) = 0;
    virtual std::optional<Tournament> tournamentById(std::int64_t id) = 0;
    // Not cancelled and ending at or after endedAfter, in the game's order (active from,
    // begin, id); the latest `limit` of them.
    virtual std::vector<Tournament> listTournaments(std::int64_t endedAfter, std::size_t limit) = 0;
    // Every tournament, cancelled ones too, by id.
    virtual std::vector<Tournament> allTournaments() = 0;
    // Only before it begins; false otherwise.
    virtual bool cancelTournament(std::int64_t id, std::int64_t now) = 0;
    // Ends a begun, unsettled tournament at now (or keeps an earlier end); false otherwise.
    virtual bool endTournament(std::int64_t id, std::int64_t now) = 0;
    // The player's entries in the listed tournaments (as listTournaments), in the same order.
    virtual std::vector<TournamentEntry> playerEntries(std::int64_t playerId,
                                                       std::int64_t endedAfter,
                                                       std::size_t limit) = 0;
    // Join (status 1) or leave (2) before the tournament's end: the new status, or nullopt
    // when refused. The first join gives the tournament's number of games; later ones
    // never change the games left.
    virtual std::optional<int> joinTournament(std::int64_t tournamentId, std::int64_t playerId,
                                              int status, std::int64_t now) = 0;
    // A game start for a joined player with games left while the tournament runs; while
    // the player has an unlinked one, that one is answered again and costs nothing.
    virtual GameStartOutcome startTournamentGame(std::int64_t tournamentId, std::int64_t playerId,
                                                 std::int64_t now) = 0;
    // Links a stored game to its tournament game: the tournament game's player's own game
    // of the tournament's type, not linked elsewhere, arrived after the start and played
    // between the start and the end. A settled tournament is opened again for settling.
    virtual LinkOutcome linkTournamentGame(std::int64_t tournamentGameId, std::int64_t gameId,
                                           std::int64_t now) = 0;
    // Each player's best linked game, best first (then earlier play, then earlier link).
    virtual std::vector<StandingRow> standings(std::int64_t tournamentId) = 0;
    // Unsettled, not cancelled tournaments that ended before now.
    virtual std::vector<Tournament> dueTournaments(std::int64_t now) = 0;
    // The earliest end of an unsettled, not cancelled tournament.
    virtual std::optional<std::int64_t> nextUnsettledEnd() = 0;
    // In one transaction: reads the tournament's standings, replaces its settlement with
    // what the rule makes of them, adds the difference in XP to each player, refreshes
    // their stars and marks it settled.
    using SettleRule = std::function<std::vector<SettledPlace>(const Tournament&,
                                                               const std::vector<StandingRow>&)>;
    virtual void settleTournament(std::int64_t tournamentId, const SettleRule& rule) = 0;
    virtual std::vector<SettledPlace> settlement(std::int64_t tournamentId) = 0;
    // Ranked by stars, at most limit rows.
    virtual std::vector<StarsRow> readStars(int gameType, std::size_t limit) = 0;

    // Monthly places: the first month (year * 12 + month - 1) still to be awarded, set to
    // current when nothing is stored yet, so only months from then on are awarded.
    virtual std::int64_t monthlyNext(std::int64_t current) = 0;
    virtual void setMonthlyNext(std::int64_t month) = 0;
    // Adds the XP once per game type and month; false when that month was awarded before.
    virtual bool awardMonth(int gameType, std::int64_t month,
                            const std::vector<XpAward>& awards) = 0;

    // Failed proofs, kept here so that every process of the service sees them.
    virtual ProofFailures proofFailures(const std::string& subject) = 0;
    // Counts one more failure at now (the count starts again when the last one is older
    // than forgetAfter) and blocks the subject for blockSeconds(count) from now.
    virtual ProofFailures addProofFailure(
        const std::string& subject, std::int64_t now, std::int64_t forgetAfter,
        const std::function<std::int64_t(std::int64_t failures)>& blockSeconds) = 0;
    virtual void clearProofFailures(const std::string& subject) = 0;

    // Devices that proved themselves for a player ("address:…", or "token:" and the hash of
    // the token the game keeps): when last, 0 when never.
    virtual std::int64_t deviceSeenAt(std::int64_t playerId, const std::string& device) = 0;
    // Notes the device at now and forgets the player's devices not seen since forgetBefore.
    virtual void rememberDevice(std::int64_t playerId, const std::string& device, std::int64_t now,
                                std::int64_t forgetBefore) = 0;

    // A rate of one event per interval with bursts of up to window / interval, in one
    // statement whatever the processes: takes a slot for the subject, false when none is
    // free. returnRateSlot gives back one taken for an event that did not happen.
    virtual bool takeRateSlot(const std::string& subject, std::int64_t now, std::int64_t interval,
                              std::int64_t window) = 0;
    virtual void returnRateSlot(const std::string& subject, std::int64_t interval) = 0;
};

}  // namespace zubrel::server

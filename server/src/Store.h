#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game.h"
#include "News.h"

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
};

// Any failure of the storage itself; endpoints answer it with their failure code.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Everything the service keeps. Endpoints speak only to this interface, so another database
// can stand behind it. Every method is safe to call from several threads at once.
class Store {
  public:
    virtual ~Store() = default;

    // nullopt when the name is taken.
    virtual std::optional<std::int64_t> insertPlayer(const std::string& name,
                                                     const std::string& passwordHash,
                                                     const std::string& created,
                                                     std::int64_t now) = 0;
    virtual std::optional<PlayerRecord> playerById(std::int64_t id) = 0;
    virtual std::optional<PlayerRecord> playerByName(const std::string& name) = 0;

    virtual void setEmail(std::int64_t id, const std::string& email) = 0;
    // Replaces the password and drops any one-time password.
    virtual void setPasswordHash(std::int64_t id, const std::string& passwordHash) = 0;
    virtual void setOneTimePassword(std::int64_t id, const std::string& hash, std::int64_t expires,
                                    std::int64_t mailedAt) = 0;
    // Makes the one-time password the password, if it is still the one given.
    virtual bool promoteOneTimePassword(std::int64_t id, const std::string& oneTimeHash) = 0;

    // Stores a game once per player, local id and date-time of play; a repeat answers the
    // first one's id. gameXp is this game's XP; the player's XP counts the three best of
    // each day (dayNumber) and game type.
    virtual GameInsertOutcome insertGame(const GameRecord& game, int gameXp,
                                         std::int64_t dayNumber) = 0;
    // Ranked by result, best first.
    virtual std::vector<StoredGame> readGames(const GameQuery& query) = 0;
    // Each player's best of each month of play in [from, to).
    virtual std::vector<MonthBest> monthBests(int gameType, const DateTime& from,
                                              const DateTime& to) = 0;
    // News: a new message starts seen by the preview player only; each change bumps the version.
    virtual std::int64_t insertNews(const NewsItem& item) = 0;
    // False when there is no such message.
    virtual bool setNewsStatus(std::int64_t id, int status) = 0;
    virtual NewsSet readNews() = 0;
};

}  // namespace zubrel::server

#include "net/GameRead.h"

#include <limits>

#include "net/FixedLine.h"
#include "net/Refresh.h"
#include "net/ReplyReader.h"
#include "net/RequestUrl.h"
#include "net/Send.h"
#include "storage/LocalResults.h"

namespace zubrel {
namespace {

constexpr int kWaitTimer = 0;  // the header control's timer for the waiting sign

// Positions and widths of a row of the reply.
constexpr int kId = 1, kIdW = 10;
constexpr int kType = 12;
constexpr int kYear = 14, kMonth = 19, kDay = 22, kHour = 25, kMinute = 28, kSecond = 31;
constexpr int kZpn = 36, kZpnW = 8;
constexpr int kName = 45, kNameW = 30;
constexpr int kResult = 76;
constexpr int kCells = 81;
constexpr int kLevel = 354;

const TournamentRecord* selectedTournament(const App& app) {
    const TournamentState& t = app.tournament;
    if (t.TournamentI < 0 || t.TournamentI >= static_cast<int>(t.Tournaments.size())) {
        return nullptr;
    }
    return &t.Tournaments[static_cast<std::size_t>(t.TournamentI)];
}

// Every numeric field must read as a number that fits; a row with any other is not shown.
bool readRow(const FixedLine& line, ResultRecord& r) {
    if (!line.has(kLevel, 4)) return false;
    bool ok = true;
    auto num = [&](int pos, int width) {
        const std::optional<long long> v = line.number(pos, width);
        if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
            ok = false;
            return 0LL;
        }
        return *v;
    };
    r.SavedID = static_cast<int>(num(kId, kIdW));
    r.SavedGameType = static_cast<int>(num(kType, 1));
    r.SavedYear = static_cast<int>(num(kYear, 4));
    r.SavedMonth = static_cast<int>(num(kMonth, 2));
    r.SavedDay = static_cast<int>(num(kDay, 2));
    r.SavedHour = static_cast<int>(num(kHour, 2));
    r.SavedMinute = static_cast<int>(num(kMinute, 2));
    r.SavedSecond = static_cast<int>(num(kSecond, 2));
    r.SavedPlayerZPN = std::to_string(num(kZpn, kZpnW));
    r.SavedName = line.text(kName, kNameW);
    r.SavedResult = static_cast<int>(num(kResult, 4));
    for (int j = 0; j < 68; ++j) {
        r.SavedMainTable[static_cast<std::size_t>(j)] = static_cast<int>(num(kCells + 4 * j, 4));
    }
    r.SavedPlayerLevel = static_cast<int>(num(kLevel, 4));
    return ok;
}

}  // namespace

std::string gameReadUrl(const App& app, int tableMode, int queryGameType, int playerFilter) {
    RequestUrl url(app.net.ServerDBName, "GameReadV03.php");
    if (tableMode == 1) {
        const TournamentRecord* t = selectedTournament(app);
        if (!t) return "";
        url.number("GameType", t->TournamentType)
            .number("idPlayer", 0)
            .number("RP", 1)
            .number("Year", 0)
            .number("Month", 0)
            .number("idTournament", t->TournamentId);
        return url.str();
    }
    const ResultsState& r = app.results;
    url.number("GameType", queryGameType)
        .number("idPlayer", playerFilter)
        .number("RP", r.ResultPeriod)
        .number("Year", r.SearchBestYear)
        .number("Month", r.SearchBestMonth)
        .number("idTournament", 0);
    return url.str();
}

std::string gameReadPlayerUrl(const App& app, int gameType, int zpn, int period, int year,
                              int month) {
    RequestUrl url(app.net.ServerDBName, "GameReadV03.php");
    url.number("GameType", gameType)
        .number("idPlayer", zpn)
        .number("RP", period)
        .number("Year", year)
        .number("Month", month)
        .number("idTournament", 0);
    return url.str();
}

std::vector<ResultRecord> gameReadRows(std::string_view body) {
    std::vector<ResultRecord> rows;
    readListReply(
        body, kResultListMax, [](const FixedLine& head) { return head.number(1, 4); },
        [&](const FixedLine& line, int) {
            ResultRecord row;
            if (!readRow(line, row)) return false;
            rows.push_back(std::move(row));
            return true;
        });
    return rows;
}

void net::requestGames(App& app, int tableMode, int queryGameType, int playerFilter,
                       const ResultRowsHooks& rows) {
    ResultsState& r = app.results;
    r.DBSavedNumberRusults1 = 0;
    r.DBSavedNumberRusults4 = 0;
    if (rows.destroy) rows.destroy();
    const std::string url = gameReadUrl(app, tableMode, queryGameType, playerFilter);
    if (!app.pf.network.present() || url.empty()) {
        r.ResultOnline = 0;
        storage::loadLocalResults(app);
        if (rows.create) rows.create(tableMode);
        return;
    }
    r.ResultOnline = 1;
    postForRoom(app, r.DBGameRead, url, [&app, tableMode, rows](const HttpReply& reply) {
        net::receiveGames(app, tableMode, reply, rows);
    });
    Control* header =
        app.engine.findFirst(tableMode == 1 ? "TournamentHeaderText" : "ResultHeaderText");
    if (header) {
        net::startWaiting(app, *header, kWaitTimer);
    } else {
        app.shell.Waiting = 1;
    }
}

void net::receiveGames(App& app, int tableMode, const HttpReply& reply,
                       const ResultRowsHooks& rows) {
    if (reply.id != app.results.DBGameRead || reply.status != 0) return;
    net::readGames(app, tableMode, reply.body);
    if (rows.create) rows.create(tableMode);
}

void net::readGames(App& app, int tableMode, std::string_view body) {
    ResultsState& r = app.results;
    if (tableMode == 1) {
        if (const TournamentRecord* t = selectedTournament(app)) {
            r.GameTypeForResult = t->TournamentType;
        }
    }
    r.DBSavedMe = 0;
    ResultList& list = r.online(r.GameTypeForResult);
    const int zpn = app.player.PlayerZPN;
    const std::vector<ResultRecord> rows = gameReadRows(body);
    const int read = static_cast<int>(rows.size());
    for (int i = 0; i < read; ++i) {
        const ResultRecord& row = rows[static_cast<std::size_t>(i)];
        list[static_cast<std::size_t>(i)] = row;
        // A tournament's standings run best first: the player's score there is the
        // first row of the player, the best game.
        const bool taken = tableMode == 1 && r.DBSavedMe == 1;
        if (row.SavedPlayerZPN == std::to_string(zpn) && !taken) {
            r.DBSavedMe = 1;
            r.DBSavedMePlace = i + 1;
            r.DBSavedMeResult = row.SavedResult;
        }
    }
    r.DBSavedNumberRusults1 = read;
    r.DBSavedNumberRusults4 = read;
    net::endWaiting(app);
}

}  // namespace zubrel

#include "tournaments/TournamentExchange.h"

#include <limits>

#include "core/shell/Message.h"
#include "net/FixedLine.h"
#include "net/ReplyReader.h"
#include "net/RequestUrl.h"
#include "net/Send.h"
#include "storage/SettingsFile.h"
#include "tournaments/TournamentFile.h"
#include "tournaments/TournamentModel.h"

namespace zubrel {
namespace {

// The list line: four date-times of six numbers, 21 positions apart.
constexpr int kId = 1, kName = 12, kNameW = 40, kType = 53;
constexpr int kDates[4] = {64, 85, 106, 127};
constexpr int kDatePos[6] = {0, 5, 8, 11, 14, 17};
constexpr int kDateW[6] = {4, 2, 2, 2, 2, 2};
constexpr int kStatus = 148, kMaxGames = 159, kValue = 170;
// The entry line.
constexpr int kEntryId = 12, kEntryStatus = 34, kEntryGames = 45;

std::optional<int> intField(const FixedLine& line, int pos, int width) {
    const auto v = line.number(pos, width);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*v);
}

// The single value of a short reply, blanks and line ends around it dropped.
std::string_view shortReply(std::string_view body) {
    body = firstLine(body);
    auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!body.empty() && blank(body.front())) body.remove_prefix(1);
    while (!body.empty() && blank(body.back())) body.remove_suffix(1);
    return body;
}

std::optional<long long> headerCount(std::string_view body) {
    ReplyReader reader(body);
    FixedLine head;
    if (!reader.next(head)) return std::nullopt;
    return head.number(1, 10);
}

bool readTournament(const FixedLine& line, TournamentRecord& r) {
    if (!line.has(kValue, 10)) return false;
    const auto id = intField(line, kId, 10), type = intField(line, kType, 10);
    const auto status = intField(line, kStatus, 10), games = intField(line, kMaxGames, 10);
    const auto value = intField(line, kValue, 10);
    if (!id || !type || !status || !games || !value) return false;
    DateTime* dates[4] = {&r.TournamentActiveFrom, &r.TournamentActiveTo, &r.TournamentBegin,
                          &r.TournamentEnd};
    for (int d = 0; d < 4; ++d) {
        int p[6];
        for (int k = 0; k < 6; ++k) {
            const auto v = intField(line, kDates[d] + kDatePos[k], kDateW[k]);
            if (!v) return false;
            p[k] = *v;
        }
        *dates[d] = composeDateTime(p[0], p[1], p[2], p[3], p[4], p[5]);
    }
    r.TournamentId = *id;
    r.TournamentName = line.text(kName, kNameW);
    r.TournamentType = *type;
    r.TournamentStatus = *status;
    r.TournamentMaxGames = *games;
    r.TournamentValue = *value;
    return true;
}

}  // namespace

void tournaments::requestList(App& app) {
    if (!app.pf.network.present()) return;
    postForRoom(app, app.tournament.DBTournamentRead,
                RequestUrl(app.net.ServerDBName, "TournamentRead.php").str(),
                [&app](const HttpReply& reply) { tournaments::receiveList(app, reply); });
}

void tournaments::receiveList(App& app, const HttpReply& reply) {
    TournamentState& t = app.tournament;
    if (t.DBTournamentRead == -1 || reply.id != t.DBTournamentRead || reply.status != 0) return;
    t.DBTournamentRead = -1;
    tournaments::readList(app, reply.body);
}

void tournaments::readList(App& app, std::string_view body) {
    TournamentState& t = app.tournament;
    if (!headerCount(body)) return;
    const int read = readListReply(
        body, static_cast<int>(t.Tournaments.size()),
        [](const FixedLine& head) { return head.number(1, 10); },
        [&](const FixedLine& line, int i) {
            TournamentRecord r;
            if (!readTournament(line, r)) return false;
            t.Tournaments[static_cast<std::size_t>(i)] = r;
            return true;
        });
    t.TournamentsCount = read;
    tournaments::requestEntries(app, app.player.PlayerZPN);
    tournaments::saveLocal(app);
}

void tournaments::requestEntries(App& app, int zpn) {
    if (!app.pf.network.present()) return;
    RequestUrl url(app.net.ServerDBName, "TournamentPlayerRead.php");
    url.number("idPlayer", zpn);
    postForRoom(app, app.tournament.DBTournamentPlayerRead, url.str(),
                [&app](const HttpReply& reply) { tournaments::receiveEntries(app, reply); });
}

void tournaments::receiveEntries(App& app, const HttpReply& reply) {
    TournamentState& t = app.tournament;
    if (t.DBTournamentPlayerRead == -1 || reply.id != t.DBTournamentPlayerRead ||
        reply.status != 0) {
        return;
    }
    t.DBTournamentPlayerRead = -1;
    tournaments::readEntries(app, reply.body);
}

void tournaments::readEntries(App& app, std::string_view body) {
    TournamentState& t = app.tournament;
    if (!headerCount(body)) return;
    std::vector<TournamentPlayerEntry> entries;
    readListReply(
        body, static_cast<int>(t.TournamentPlayer.size()),
        [](const FixedLine& head) { return head.number(1, 10); },
        [&](const FixedLine& line, int) {
            const auto id = intField(line, kEntryId, 10);
            const auto status = intField(line, kEntryStatus, 10);
            const auto games = intField(line, kEntryGames, 10);
            if (!id || !status || !games) return false;
            TournamentPlayerEntry e;
            e.TournamentPlayerIDTournament = *id;
            e.TournamentPlayerStatus = *status;
            e.TournamentPlayerGamesLeft = *games;
            for (int j = 0; j < t.TournamentsCount; ++j) {
                if (t.Tournaments[static_cast<std::size_t>(j)].TournamentId == *id)
                    e.TournamentPlayerLocalID = j;
            }
            entries.push_back(e);
            return true;
        });
    for (std::size_t j = 0; j < t.TournamentPlayer.size(); ++j) {
        t.TournamentPlayer[j] = j < entries.size() ? entries[j] : TournamentPlayerEntry{};
    }
    t.TournamentPlayerCount = static_cast<int>(entries.size());
    tournaments::setActiveEntry(t);
    tournaments::saveLocal(app);
}

void tournaments::requestJoin(App& app, int t, int zpn, int status) {
    const TournamentRecord* r = tournamentAt(app, t);
    if (!r || !app.pf.network.present()) return;
    RequestUrl url(app.net.ServerDBName, "TournamentPlayerJoin.php");
    url.number("idTournament", r->TournamentId)
        .number("idPlayer", zpn)
        .number("Status", status)
        .number("GamesLeft", r->TournamentMaxGames)
        .text("pass", app.player.PlayerPassword)
        .device(app.player.DeviceToken);
    postForRoom(app, app.tournament.DBTournamentJoin, url.str(),
                [&app](const HttpReply& reply) { tournaments::receiveJoin(app, reply); });
    app.tournament.TournamentIForJoin = t;
}

void tournaments::receiveJoin(App& app, const HttpReply& reply) {
    TournamentState& t = app.tournament;
    if (t.DBTournamentJoin == -1 || reply.id != t.DBTournamentJoin) return;
    t.DBTournamentJoin = -1;
    if (reply.status != 0) {
        core::noticeTransferFailed(app, reply);
        return;
    }
    tournaments::readJoin(app, reply.body);
}

void tournaments::readJoin(App& app, std::string_view body) {
    const auto status = readNumber(shortReply(body));
    if (!status ||
        (*status != kTournamentJoin && *status != kTournamentLeave && *status != kTournamentDone)) {
        core::showNotice(app, "Tournament join error");
        return;
    }
    tournaments::join(app, app.tournament.TournamentIForJoin, static_cast<int>(*status));
}

void tournaments::join(App& app, int t, int status) {
    TournamentState& ts = app.tournament;
    const TournamentRecord* r = tournamentAt(app, t);
    if (!r) return;
    const int j = tournamentEntryFor(ts, t);
    if (j != -1) {
        ts.TournamentPlayer[static_cast<std::size_t>(j)].TournamentPlayerStatus = status;
        return;
    }
    if (ts.TournamentPlayerCount >= static_cast<int>(ts.TournamentPlayer.size())) return;
    TournamentPlayerEntry& e =
        ts.TournamentPlayer[static_cast<std::size_t>(ts.TournamentPlayerCount)];
    e.TournamentPlayerLocalID = t;
    e.TournamentPlayerIDTournament = r->TournamentId;
    e.TournamentPlayerStatus = status;
    e.TournamentPlayerGamesLeft = r->TournamentMaxGames;
    ts.TournamentJILT = ts.TournamentPlayerCount;
    ++ts.TournamentPlayerCount;
}

void tournaments::requestGameStart(App& app, int t, int zpn) {
    TournamentState& ts = app.tournament;
    const TournamentRecord* r = tournamentAt(app, t);
    if (!r || ts.DBTournamentGameStart != -1 || !app.pf.network.present()) return;
    RequestUrl url(app.net.ServerDBName, "TournamentGameStart.php");
    url.number("idTournament", r->TournamentId)
        .number("idPlayer", zpn)
        .text("pass", app.player.PlayerPassword)
        .device(app.player.DeviceToken);
    postForRoom(app, ts.DBTournamentGameStart, url.str(),
                [&app](const HttpReply& reply) { tournaments::receiveGameStart(app, reply); });
}

void tournaments::receiveGameStart(App& app, const HttpReply& reply) {
    TournamentState& t = app.tournament;
    if (t.DBTournamentGameStart == -1 || reply.id != t.DBTournamentGameStart) return;
    // A failed transfer frees the card for another tap.
    t.DBTournamentGameStart = -1;
    if (reply.status != 0) {
        core::noticeTransferFailed(app, reply);
        return;
    }
    tournaments::readGameStart(app, reply.body);
}

void tournaments::readGameStart(App& app, std::string_view body) {
    TournamentState& t = app.tournament;
    const std::string_view text = shortReply(body);
    if (text == "-3") return core::showNotice(app, "Please join the tournament");
    if (text == "-2") return core::showNotice(app, "No games available");
    const auto id = readNumber(text);
    if (!id || *id <= 0 || *id > std::numeric_limits<int>::max()) {
        core::showNotice(app, "Tournament game start error");
        return;
    }
    t.TournamentGameID = static_cast<int>(*id);
    t.TournamentPlay = 1;
    // The service may answer a game quit before with that game again, at no cost: only
    // its entries tell the games left.
    tournaments::requestEntries(app, app.player.PlayerZPN);
    // The game in play is no longer the one saved before it.
    app.net.TournamentGameLocalID = 0;
    app.net.TournamentLinkGameID = 0;
    app.shell.DialogMessage = -1;
    storage::saveSettings(app);
}

void tournaments::offerTournamentGame(App& app) {
    TournamentState& t = app.tournament;
    t.TournamentIForGame = -1;
    // The player quit the tournament game: a link kept for a restart is dropped with it.
    if (t.TournamentPlay == 0 && app.net.TournamentGameLocalID != 0) {
        app.net.TournamentGameLocalID = 0;
        app.net.TournamentLinkGameID = 0;
        storage::saveSettings(app);
    }
    // A saved tournament game still waiting for its link keeps its tournament game, and
    // no other is offered until it is linked: there is room for one link only.
    if (t.TournamentPlay == 1 && app.net.TournamentGameLocalID != 0) return;
    t.TournamentGameID = 0;
    if (!app.pf.network.present()) return;
    int entry = -1;
    for (int j = 0; j < t.TournamentPlayerCount; ++j) {
        if (t.TournamentPlayer[static_cast<std::size_t>(j)].TournamentPlayerStatus ==
            kTournamentJoin) {
            entry = j;
        }
    }
    if (entry == -1) return;
    const TournamentPlayerEntry& e = t.TournamentPlayer[static_cast<std::size_t>(entry)];
    t.TournamentIForGame = e.TournamentPlayerLocalID;
    const TournamentRecord* r = tournamentAt(app, t.TournamentIForGame);
    if (r && r->TournamentType == app.game.GameType && e.TournamentPlayerGamesLeft > 0) {
        app.shell.DialogMessage = 1;
    }
}

}  // namespace zubrel

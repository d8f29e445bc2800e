#include "results/ProgressLoad.h"

#include <unordered_set>
#include <vector>

#include "net/GameRead.h"
#include "net/Refresh.h"
#include "net/Send.h"

namespace zubrel {
namespace {

constexpr int kWaitTimer = 0;  // the header control's timer for the waiting sign

// A device game the service has since accepted is known by its time and result.
long long gameKey(const ResultRecord& g) {
    const long long when = toSerialSeconds(composeDateTime(
        g.SavedYear, g.SavedMonth, g.SavedDay, g.SavedHour, g.SavedMinute, g.SavedSecond));
    return when * 20000 + (g.SavedResult + 10000);
}

// Adds games to those taken: the device's as they are, the service's unless taken before
// (by their id) or here as the device's copy of a game the service accepted while the
// screen was open (by its time and result).
void take(ResultsState& r, const std::vector<ResultRecord>& games, bool fromService) {
    std::unordered_set<int> ids;
    std::unordered_set<long long> deviceKeys;
    for (const ResultRecord& g : r.ProgressGames) {
        if (g.SavedPlayerLevel >= 0) {
            ids.insert(g.SavedID);
        } else {
            deviceKeys.insert(gameKey(g));
        }
    }
    for (const ResultRecord& g : games) {
        if (fromService && (!ids.insert(g.SavedID).second || deviceKeys.count(gameKey(g)))) {
            continue;
        }
        ResultRecord kept = g;
        // the level field tells the sources apart: -1 marks a game of the device
        if (!fromService) kept.SavedPlayerLevel = -1;
        r.ProgressGames.push_back(std::move(kept));
    }
}

void takeDevice(App& app) {
    ResultsState& r = app.results;
    const std::string me = std::to_string(app.player.PlayerZPN);
    const int type = r.ProgressGameType;
    std::vector<ResultRecord> mine;
    auto pick = [&](const ResultList& list, int count) {
        for (int i = 0; i < count && i < kResultListMax; ++i) {
            const ResultRecord& g = list[static_cast<std::size_t>(i)];
            if (g.SavedYear > 0 && g.SavedGameType == type && g.SavedPlayerZPN == me) {
                mine.push_back(g);
            }
        }
    };
    pick(r.local(type), r.localCount(type));
    pick(r.SavedWaiting, r.SavedNumberWaiting);
    take(r, mine, false);
}

void ask(App& app, int period, int year, int month) {
    ResultsState& r = app.results;
    postForRoom(
        app, r.DBProgressRead,
        gameReadPlayerUrl(app, r.ProgressGameType, app.player.PlayerZPN, period, year, month),
        [&app](const HttpReply& reply) { results::receiveProgress(app, reply); });
}

void finish(App& app, int state) {
    app.results.ProgressOnline = state;
    app.results.DBProgressRead = -1;
    net::endWaiting(app);
}

int monthKey(int year, int month) {
    return year * 12 + (month - 1);
}

}  // namespace

void results::loadProgress(App& app, Control* header) {
    ResultsState& r = app.results;
    r.ProgressGames.clear();
    r.ProgressOnline = 0;
    r.ProgressYear = r.ProgressMonth = 0;
    r.ProgressEmptyMonths = 0;
    r.DBProgressRead = -1;
    takeDevice(app);
    ++r.ProgressVersion;
    if (app.player.PlayerZPN <= 0 || !app.pf.network.present()) return;
    r.ProgressOnline = 1;
    const DateTime now = app.pf.clock.now();
    ask(app, 1, now.year, now.month);
    if (header) {
        net::startWaiting(app, *header, kWaitTimer);
    } else {
        app.shell.Waiting = 1;
    }
}

void results::receiveProgress(App& app, const HttpReply& reply) {
    ResultsState& r = app.results;
    if (reply.id != r.DBProgressRead || r.ProgressOnline != 1) return;
    if (reply.status != 0) {
        finish(app, 3);
        return;
    }
    const std::vector<ResultRecord> rows = gameReadRows(reply.body);
    const std::string me = std::to_string(app.player.PlayerZPN);
    std::vector<ResultRecord> mine;
    for (const ResultRecord& g : rows) {
        if (g.SavedPlayerZPN == me && g.SavedGameType == r.ProgressGameType) mine.push_back(g);
    }
    take(r, mine, true);
    ++r.ProgressVersion;

    const bool allTime = r.ProgressYear == 0;
    if (allTime) {
        // A list that is not full holds every game the player has.
        if (static_cast<int>(rows.size()) < kResultListMax) {
            finish(app, 2);
            return;
        }
        const DateTime now = app.pf.clock.now();
        r.ProgressYear = now.year;
        r.ProgressMonth = now.month;
    } else {
        r.ProgressEmptyMonths = mine.empty() ? r.ProgressEmptyMonths + 1 : 0;
        if (--r.ProgressMonth < 1) {
            r.ProgressMonth = 12;
            --r.ProgressYear;
        }
    }
    if (r.ProgressEmptyMonths >= kProgressEmptyMonthsStop ||
        monthKey(r.ProgressYear, r.ProgressMonth) <
            monthKey(kProgressFirstYear, kProgressFirstMonth)) {
        finish(app, 2);
        return;
    }
    ask(app, 0, r.ProgressYear, r.ProgressMonth);
}

}  // namespace zubrel

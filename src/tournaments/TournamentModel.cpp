#include "tournaments/TournamentModel.h"

#include <cmath>

#include "core/shell/Text.h"

namespace zubrel {

DateTime tournaments::now(const App& app) {
    return app.pf.clock.nowUtc();
}

void tournaments::emptyList(TournamentState& t) {
    const DateTime y2000{2000, 1, 1, 0, 0, 0};
    for (int i = 0; i < t.TournamentsCount && i < static_cast<int>(t.Tournaments.size()); ++i) {
        TournamentRecord& r = t.Tournaments[static_cast<std::size_t>(i)];
        r = TournamentRecord{};
        r.TournamentId = 0;
        r.TournamentType = 0;
        r.TournamentActiveFrom = r.TournamentActiveTo = r.TournamentBegin = r.TournamentEnd = y2000;
    }
}

int tournamentEntryFor(const TournamentState& t, int listIndex) {
    const int n = std::min(t.TournamentPlayerCount, static_cast<int>(t.TournamentPlayer.size()));
    for (int j = n - 1; j >= 0; --j) {
        if (t.TournamentPlayer[static_cast<std::size_t>(j)].TournamentPlayerLocalID == listIndex)
            return j;
    }
    return -1;
}

const TournamentRecord* tournamentAt(const App& app, int i) {
    const TournamentState& t = app.tournament;
    if (i < 0 || i >= t.TournamentsCount || i >= static_cast<int>(t.Tournaments.size()))
        return nullptr;
    return &t.Tournaments[static_cast<std::size_t>(i)];
}

void tournaments::setActiveEntry(TournamentState& t) {
    t.TournamentJILT = tournamentEntryFor(t, t.TournamentI);
}

void tournaments::updateStatus(App& app) {
    TournamentState& t = app.tournament;
    const DateTime now = tournaments::now(app);
    const int count = std::min(t.TournamentsCount, static_cast<int>(t.Tournaments.size()));
    bool removed = false;
    for (int i = 0; i < count; ++i) {
        TournamentRecord& r = t.Tournaments[static_cast<std::size_t>(i)];
        if (r.TournamentStatus != 9) {
            if (r.TournamentEnd <= now) r.TournamentStatus = 9;
            if (r.TournamentBegin <= now && r.TournamentEnd >= now) r.TournamentStatus = 1;
            if (now <= r.TournamentBegin) r.TournamentStatus = 0;
        }
        if (r.TournamentStatus == 1) continue;
        for (int j = 0; j < t.TournamentPlayerCount;) {
            auto& entries = t.TournamentPlayer;
            if (entries[static_cast<std::size_t>(j)].TournamentPlayerLocalID != i) {
                ++j;
                continue;
            }
            for (int k = j; k + 1 < t.TournamentPlayerCount; ++k) {
                entries[static_cast<std::size_t>(k)] = entries[static_cast<std::size_t>(k + 1)];
            }
            entries[static_cast<std::size_t>(t.TournamentPlayerCount - 1)] =
                TournamentPlayerEntry{};
            --t.TournamentPlayerCount;
            removed = true;
        }
    }
    if (removed) tournaments::setActiveEntry(t);
}

void tournaments::setActiveIndex(App& app) {
    const int active = tournamentActiveNow(app);
    app.tournament.TournamentAI = active;
    app.tournament.TournamentI = active;
}

int tournamentActiveNow(const App& app) {
    const TournamentState& t = app.tournament;
    const DateTime now = tournaments::now(app);
    int active = -1;
    const int count = std::min(t.TournamentsCount, static_cast<int>(t.Tournaments.size()));
    for (int i = 0; i < count; ++i) {
        const TournamentRecord& r = t.Tournaments[static_cast<std::size_t>(i)];
        if (r.TournamentActiveFrom <= now && now <= r.TournamentActiveTo) active = i;
    }
    return active;
}

std::string tournaments::spanText(const App& app, const DateTime& from, const DateTime& to) {
    long long d = static_cast<long long>(std::floor(diffDays(from, to)));
    long long h = static_cast<long long>(std::floor(diffHours(from, to))) - 24 * d;
    long long m = static_cast<long long>(std::floor(diffMinutes(from, to))) - 1440 * d - 60 * h;
    if (m < 59) {
        ++m;
    } else {
        m = 0;
        if (h < 23) {
            ++h;
        } else {
            h = 0;
            ++d;
        }
    }
    return std::to_string(d) + "d " + std::to_string(h) + tr(app, "h ", "u ") + std::to_string(m) +
           "m";
}

TournamentTimeLine tournamentTimeLine(const App& app, const TournamentRecord& r) {
    const DateTime now = tournaments::now(app);
    TournamentTimeLine line;
    if (now <= r.TournamentBegin) {
        line.label = tr(app, "Start in", "Štart čez");
        line.time = tournaments::spanText(app, now, r.TournamentBegin);
    }
    if (r.TournamentBegin <= now && now <= r.TournamentEnd) {
        line.label = tr(app, "Ends in", "Konec čez");
        line.time = tournaments::spanText(app, now, r.TournamentEnd);
    }
    if (r.TournamentEnd <= now) {
        line.label = tr(app, "Finished", "Končan");
        const DateTime& e = r.TournamentEnd;
        line.time =
            std::to_string(e.day) + "/" + std::to_string(e.month) + "/" + std::to_string(e.year);
    }
    const std::string head = line.time.substr(0, 5);
    line.red = head == "0d 0h" || head == "0d 0u";
    return line;
}

}  // namespace zubrel

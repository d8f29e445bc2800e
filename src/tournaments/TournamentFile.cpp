#include "tournaments/TournamentFile.h"

#include <algorithm>
#include <string>

#include "platform/IniDoc.h"

namespace zubrel {
namespace {

struct DatePart {
    const char* key;
    DateTime TournamentRecord::*field;
};
constexpr DatePart kDates[] = {
    {"TournamentActiveFrom", &TournamentRecord::TournamentActiveFrom},
    {"TournamentActiveTo", &TournamentRecord::TournamentActiveTo},
    {"TournamentBegin", &TournamentRecord::TournamentBegin},
    {"TournamentEnd", &TournamentRecord::TournamentEnd},
};
constexpr const char* kParts[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};

int& part(DateTime& d, int k) {
    int* parts[] = {&d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second};
    return *parts[k];
}

std::string section(int i) {
    return "T" + std::to_string(i);
}

}  // namespace

void tournaments::loadLocal(App& app) {
    TournamentState& t = app.tournament;
    const IniDoc& doc = app.pf.files.readIni(kTournamentFile);
    const auto max = static_cast<long long>(t.Tournaments.size());
    t.TournamentsCount =
        static_cast<int>(std::clamp(doc.getInt("T0", "TournamentCount"), 0LL, max));
    auto num = [&doc](const std::string& s, const std::string& key) {
        return static_cast<int>(doc.getInt(s, key));
    };
    for (int i = 0; i < t.TournamentsCount; ++i) {
        TournamentRecord& r = t.Tournaments[static_cast<std::size_t>(i)];
        const std::string s = section(i);
        r.TournamentId = num(s, "TournamentId");
        r.TournamentName = doc.get(s, "TournamentName");
        r.TournamentType = num(s, "TournamentType");
        for (const DatePart& d : kDates) {
            DateTime parts;
            for (int k = 0; k < 6; ++k) part(parts, k) = num(s, std::string(d.key) + kParts[k]);
            r.*d.field = composeDateTime(parts.year, parts.month, parts.day, parts.hour,
                                         parts.minute, parts.second);
        }
        r.TournamentStatus = num(s, "TournamentStatus");
        r.TournamentMaxGames = num(s, "TournamentMaxGames");
        r.TournamentValue = num(s, "TournamentValue");
    }
}

void tournaments::saveLocal(App& app) {
    const TournamentState& t = app.tournament;
    IniDoc doc;
    const int count = std::clamp(t.TournamentsCount, 0, static_cast<int>(t.Tournaments.size()));
    doc.setInt("T0", "TournamentCount", count);
    for (int i = 0; i < count; ++i) {
        const TournamentRecord& r = t.Tournaments[static_cast<std::size_t>(i)];
        const std::string s = section(i);
        doc.setInt(s, "TournamentId", r.TournamentId);
        doc.set(s, "TournamentName", r.TournamentName);
        doc.setInt(s, "TournamentType", r.TournamentType);
        for (const DatePart& d : kDates) {
            DateTime v = r.*d.field;
            for (int k = 0; k < 6; ++k) doc.setInt(s, std::string(d.key) + kParts[k], part(v, k));
        }
        doc.setInt(s, "TournamentStatus", r.TournamentStatus);
        doc.setInt(s, "TournamentMaxGames", r.TournamentMaxGames);
        doc.setInt(s, "TournamentValue", r.TournamentValue);
    }
    app.pf.files.writeIni(kTournamentFile, doc);
}

}  // namespace zubrel

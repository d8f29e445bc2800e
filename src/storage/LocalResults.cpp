#include "storage/LocalResults.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/IniDoc.h"
#include "storage/SaveFile.h"

namespace zubrel {
namespace {

constexpr const char* kR0 = "R0";
constexpr int kTypes[] = {1, 4};
// Far beyond any real count of games; keeps a damaged counter from overflowing.
constexpr int kMaxId = 1'000'000'000;

std::string section(int gameType, int position) {
    return "R" + std::to_string(gameType) + std::to_string(position);
}
std::string countKey(int gameType) {
    return "SavedNumberRusults" + std::to_string(gameType);
}
std::string cellKey(int cell) {
    return "_" + std::to_string(cell);
}

int readInt(const IniDoc& doc, const std::string& sec, const char* key) {
    return static_cast<int>(doc.getInt(sec, key, 0));
}

// A count that the file lost or damaged is recovered from the record sections that
// are there, so the games that can still be read are not thrown away.
int readCount(const IniDoc& doc, int gameType) {
    const std::string key = countKey(gameType);
    double n = 0;
    long long count = 0;
    if (doc.hasKey(kR0, key) && parseNumber(doc.get(kR0, key), n)) {
        count = doc.getInt(kR0, key, 0);
    } else {
        while (count < kResultListMax &&
               doc.hasSection(section(gameType, static_cast<int>(count)))) {
            ++count;
        }
    }
    return static_cast<int>(std::clamp<long long>(count, 0, kResultListMax));
}

ResultRecord readRecord(const IniDoc& doc, const std::string& sec) {
    ResultRecord r;
    r.SavedID = readInt(doc, sec, "ID");
    r.SavedGameType = readInt(doc, sec, "GameType");
    r.SavedPlayerZPN = doc.get(sec, "PlayerZPN");
    r.SavedName = doc.get(sec, "Name");
    r.SavedResult = readInt(doc, sec, "Result");
    r.SavedYear = readInt(doc, sec, "Year");
    r.SavedMonth = readInt(doc, sec, "Month");
    r.SavedDay = readInt(doc, sec, "Day");
    r.SavedHour = readInt(doc, sec, "Hour");
    r.SavedMinute = readInt(doc, sec, "Minute");
    r.SavedSecond = readInt(doc, sec, "Second");
    for (int c = 0; c < 68; ++c) {
        r.SavedMainTable[static_cast<std::size_t>(c)] = readInt(doc, sec, cellKey(c).c_str());
    }
    return r;
}

void writeRecord(IniDoc& doc, const std::string& sec, const ResultRecord& r) {
    doc.setInt(sec, "ID", r.SavedID);
    doc.setInt(sec, "GameType", r.SavedGameType);
    doc.set(sec, "PlayerZPN", r.SavedPlayerZPN);
    doc.set(sec, "Name", r.SavedName);
    doc.setInt(sec, "Result", r.SavedResult);
    doc.setInt(sec, "Year", r.SavedYear);
    doc.setInt(sec, "Month", r.SavedMonth);
    doc.setInt(sec, "Day", r.SavedDay);
    doc.setInt(sec, "Hour", r.SavedHour);
    doc.setInt(sec, "Minute", r.SavedMinute);
    doc.setInt(sec, "Second", r.SavedSecond);
    for (int c = 0; c < 68; ++c) {
        doc.setInt(sec, cellKey(c), r.SavedMainTable[static_cast<std::size_t>(c)]);
    }
}

bool knownType(int gameType) {
    return gameType == 1 || gameType == 4;
}

}  // namespace

void script_GameLoadLocal(App& app) {
    if (!app.pf.files.exists(kSaveFile)) return;
    const IniDoc doc = app.pf.files.readIni(kSaveFile);
    ResultsState& rs = app.results;
    rs.SavedGameCurrentID = readInt(doc, kR0, "SavedGameCurrentID");
    for (int t : kTypes) {
        ResultList& list = rs.local(t);
        int& count = rs.localCount(t);
        count = readCount(doc, t);
        for (int i = 0; i < count; ++i) {
            ResultRecord& r = list[static_cast<std::size_t>(i)];
            r = readRecord(doc, section(t, i));
            // Ids stay unique even when the counter was lost or damaged.
            rs.SavedGameCurrentID = std::max(rs.SavedGameCurrentID, r.SavedID);
        }
    }
    rs.SavedGameCurrentID = std::clamp(rs.SavedGameCurrentID, 0, kMaxId);
}

void script_GameSaveLocal(App& app) {
    ResultsState& rs = app.results;
    const GameState& g = app.game;
    if (knownType(g.GameType)) {
        ResultList& list = rs.local(g.GameType);
        int& count = rs.localCount(g.GameType);
        int p = 0;
        while (p < count && g.Result < list[static_cast<std::size_t>(p)].SavedResult) ++p;
        // From the bottom up; the record that would fall to position 100 is dropped.
        for (int i = std::min(count, kResultListMax - 1); i > p; --i) {
            list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i - 1)];
        }
        ++rs.SavedGameCurrentID;
        if (p < kResultListMax) {
            const DateTime now = app.pf.clock.now();
            ResultRecord& r = list[static_cast<std::size_t>(p)];
            r = ResultRecord{};
            r.SavedID = rs.SavedGameCurrentID;
            r.SavedGameType = g.GameType;
            r.SavedPlayerZPN = std::to_string(app.player.PlayerZPN);
            r.SavedName = app.player.PlayerName;
            r.SavedResult = g.Result;
            r.SavedYear = now.year;
            r.SavedMonth = now.month;
            r.SavedDay = now.day;
            r.SavedHour = now.hour;
            r.SavedMinute = now.minute;
            r.SavedSecond = now.second;
            for (int col = 0; col < 4; ++col) {
                for (int row = 0; row < 17; ++row) {
                    r.SavedMainTable[static_cast<std::size_t>(col * 17 + row)] =
                        g.MainTable[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
                }
            }
            if (count < kResultListMax) ++count;
        }
    }
    script_GameSaveLocalToFile(app);
}

void script_GameSaveLocalDelete(App& app, int localGameId) {
    ResultsState& rs = app.results;
    for (int t : kTypes) {
        ResultList& list = rs.local(t);
        int& count = rs.localCount(t);
        int found = -1;
        for (int i = 0; i < count; ++i) {
            if (list[static_cast<std::size_t>(i)].SavedID == localGameId) found = i;
        }
        if (found < 0) continue;
        for (int i = found; i < count - 1; ++i) {
            list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i + 1)];
        }
        list[static_cast<std::size_t>(count - 1)] = ResultRecord{};
        --count;
    }
    script_GameSaveLocalToFile(app);
}

void script_GameSaveLocalDelete(App& app, const std::string& localGameId) {
    double id = 0;
    // An id that is not a number names no record; the file is written all the same.
    if (!parseNumber(localGameId, id) || id < 1 || id > kMaxId || id != std::floor(id)) {
        script_GameSaveLocalToFile(app);
        return;
    }
    script_GameSaveLocalDelete(app, static_cast<int>(id));
}

void script_GameSaveLocalToFile(App& app) {
    auto doc = openSaveFile(app);
    if (!doc) return;
    ResultsState& rs = app.results;
    doc->setInt(kR0, "SavedGameCurrentID", rs.SavedGameCurrentID);
    doc->setInt(kR0, countKey(1), rs.SavedNumberRusults1);
    doc->setInt(kR0, countKey(4), rs.SavedNumberRusults4);
    for (int t : kTypes) {
        const ResultList& list = rs.local(t);
        const int count = rs.localCount(t);
        for (int i = 0; i < count; ++i) {
            writeRecord(*doc, section(t, i), list[static_cast<std::size_t>(i)]);
        }
    }
    app.pf.files.writeIni(kSaveFile, *doc);
}

}  // namespace zubrel

#include "storage/LocalResults.h"

#include <algorithm>
#include <array>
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
// "_0" to "_67", made once: a full save writes them 200 times over.
constexpr const char* kHintKey = "Hint";

const std::string& cellKey(int cell) {
    static const std::array<std::string, 68> keys = [] {
        std::array<std::string, 68> k;
        for (int c = 0; c < 68; ++c) k[static_cast<std::size_t>(c)] = "_" + std::to_string(c);
        return k;
    }();
    return keys[static_cast<std::size_t>(cell)];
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

// The keys are read in the order the game writes them, each found at once.
// `whole`: every key of the record was there.
ResultRecord readRecord(const IniDoc& doc, const std::string& sec, bool& whole) {
    const IniDoc::Reader in = doc.reader(sec);
    auto number = [&in](std::string_view key) { return static_cast<int>(in.getInt(key, 0)); };
    ResultRecord r;
    r.SavedID = number("ID");
    r.SavedGameType = number("GameType");
    r.SavedPlayerZPN = in.get("PlayerZPN");
    r.SavedName = in.get("Name");
    r.SavedResult = number("Result");
    r.SavedYear = number("Year");
    r.SavedMonth = number("Month");
    r.SavedDay = number("Day");
    r.SavedHour = number("Hour");
    r.SavedMinute = number("Minute");
    r.SavedSecond = number("Second");
    for (int c = 0; c < 68; ++c) r.SavedMainTable[static_cast<std::size_t>(c)] = number(cellKey(c));
    // Written only for a game played with hints, so files of games without stay as they were.
    r.SavedHint = number(kHintKey) == 1 ? 1 : 0;
    whole = in.found() == static_cast<std::size_t>(11 + 68 + r.SavedHint);
    return r;
}

void writeRecord(IniDoc& doc, const std::string& sec, const ResultRecord& r) {
    IniDoc::Writer w = doc.writer(sec);
    w.setInt("ID", r.SavedID);
    w.setInt("GameType", r.SavedGameType);
    w.set("PlayerZPN", r.SavedPlayerZPN);
    w.set("Name", r.SavedName);
    w.setInt("Result", r.SavedResult);
    w.setInt("Year", r.SavedYear);
    w.setInt("Month", r.SavedMonth);
    w.setInt("Day", r.SavedDay);
    w.setInt("Hour", r.SavedHour);
    w.setInt("Minute", r.SavedMinute);
    w.setInt("Second", r.SavedSecond);
    for (int c = 0; c < 68; ++c)
        w.setInt(cellKey(c), r.SavedMainTable[static_cast<std::size_t>(c)]);
    if (r.SavedHint) {
        w.setInt(kHintKey, 1);
    } else {
        doc.removeKey(sec, kHintKey);
    }
}

// Whether two records write the same keys and values.
bool sameOnFile(const ResultRecord& a, const ResultRecord& b) {
    return a.SavedID == b.SavedID && a.SavedGameType == b.SavedGameType &&
           a.SavedResult == b.SavedResult && a.SavedYear == b.SavedYear &&
           a.SavedMonth == b.SavedMonth && a.SavedDay == b.SavedDay && a.SavedHour == b.SavedHour &&
           a.SavedMinute == b.SavedMinute && a.SavedSecond == b.SavedSecond &&
           a.SavedMainTable == b.SavedMainTable && a.SavedPlayerZPN == b.SavedPlayerZPN &&
           a.SavedName == b.SavedName && a.SavedHint == b.SavedHint;
}

bool knownType(int gameType) {
    return gameType == 1 || gameType == 4;
}

constexpr const char* kWaitingCount = "SavedNumberWaiting";
std::string waitingSection(int position) {
    return "RW" + std::to_string(position);
}

// A game the service may still take: one of a registered player, played without hints.
bool unsent(const ResultRecord& r) {
    double zpn = 0;
    return parseNumber(r.SavedPlayerZPN, zpn) && zpn > 0 && !r.SavedHint;
}

// A game that leaves a full list is kept for upload when the service does not have it
// yet; once the waiting games are full too, it is lost like an unregistered one.
void keepWaiting(ResultsState& rs, const ResultRecord& r) {
    if (!unsent(r) || rs.SavedNumberWaiting >= kResultListMax) return;
    rs.SavedWaiting[static_cast<std::size_t>(rs.SavedNumberWaiting++)] = r;
}

ResultRecord finishedGame(const App& app, int id) {
    const GameState& g = app.game;
    const DateTime now = app.pf.clock.now();
    ResultRecord r;
    r.SavedID = id;
    r.SavedGameType = g.GameType;
    r.SavedPlayerZPN = std::to_string(app.player.PlayerZPN);
    r.SavedName = app.player.PlayerName;
    r.SavedResult = g.Result;
    r.SavedHint = g.HintShown;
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
    return r;
}

// Removes the record at position `at` of a list of `count` records.
void removeAt(ResultList& list, int& count, int at) {
    for (int i = at; i < count - 1; ++i) {
        list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i + 1)];
    }
    list[static_cast<std::size_t>(count - 1)] = ResultRecord{};
    --count;
}

}  // namespace

void storage::loadLocalResults(App& app) {
    if (!saveFilePresent(app)) return;
    const IniDoc& doc = app.pf.files.readIni(kSaveFile);
    ResultsState& rs = app.results;
    // The records as the file holds them, so that the first save need not set them again:
    // up to the first one that lacks keys, which a save is to write whole.
    ResultsState::Written& written = rs.written;
    written.stamp = app.pf.files.keptStamp(kSaveFile);
    auto readList = [&](ResultList& list, int count, std::size_t l, auto sectionOf) {
        std::vector<ResultRecord>& was = written.lists[l];
        was.clear();
        bool known = true;
        for (int i = 0; i < count; ++i) {
            ResultRecord& r = list[static_cast<std::size_t>(i)];
            bool whole = false;
            r = readRecord(doc, sectionOf(i), whole);
            known = known && whole;
            if (known) was.push_back(r);
            // Ids stay unique even when the counter was lost or damaged.
            rs.SavedGameCurrentID = std::max(rs.SavedGameCurrentID, r.SavedID);
        }
    };
    rs.SavedGameCurrentID = readInt(doc, kR0, "SavedGameCurrentID");
    for (int t : kTypes) {
        int& count = rs.localCount(t);
        count = readCount(doc, t);
        readList(rs.local(t), count, t == 1 ? 0 : 1, [t](int i) { return section(t, i); });
    }
    rs.SavedNumberWaiting = static_cast<int>(
        std::clamp<long long>(doc.getInt(kR0, kWaitingCount, 0), 0, kResultListMax));
    readList(rs.SavedWaiting, rs.SavedNumberWaiting, 2, waitingSection);
    rs.SavedGameCurrentID = std::clamp(rs.SavedGameCurrentID, 0, kMaxId);
}

bool storage::rankFinishedGame(App& app) {
    ResultsState& rs = app.results;
    const GameState& g = app.game;
    bool ranked = true;
    if (knownType(g.GameType)) {
        ResultList& list = rs.local(g.GameType);
        int& count = rs.localCount(g.GameType);
        int p = 0;
        while (p < count && g.Result < list[static_cast<std::size_t>(p)].SavedResult) ++p;
        ++rs.SavedGameCurrentID;
        const ResultRecord game = finishedGame(app, rs.SavedGameCurrentID);
        if (p >= kResultListMax) {
            ranked = false;
            keepWaiting(rs, game);
        } else {
            if (count >= kResultListMax) keepWaiting(rs, list[kResultListMax - 1]);
            // From the bottom up; the record that would fall to position 100 is dropped.
            for (int i = std::min(count, kResultListMax - 1); i > p; --i) {
                list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i - 1)];
            }
            list[static_cast<std::size_t>(p)] = game;
            if (count < kResultListMax) ++count;
        }
    }
    storage::writeLocalResults(app);
    return ranked;
}

std::string storage::localResultPlayer(const App& app, int localGameId) {
    const ResultsState& rs = app.results;
    auto find = [localGameId](const ResultList& list, int count) -> const ResultRecord* {
        const ResultRecord* found = nullptr;
        for (int i = 0; i < count; ++i) {
            if (list[static_cast<std::size_t>(i)].SavedID == localGameId) {
                found = &list[static_cast<std::size_t>(i)];
            }
        }
        return found;
    };
    for (const auto* r :
         {find(rs.Saved1, rs.SavedNumberRusults1), find(rs.Saved4, rs.SavedNumberRusults4),
          find(rs.SavedWaiting, rs.SavedNumberWaiting)}) {
        if (r) return r->SavedPlayerZPN;
    }
    return "";
}

void storage::deleteLocalResult(App& app, int localGameId) {
    ResultsState& rs = app.results;
    auto drop = [localGameId](ResultList& list, int& count) {
        int found = -1;
        for (int i = 0; i < count; ++i) {
            if (list[static_cast<std::size_t>(i)].SavedID == localGameId) found = i;
        }
        if (found >= 0) removeAt(list, count, found);
    };
    for (int t : kTypes) drop(rs.local(t), rs.localCount(t));
    drop(rs.SavedWaiting, rs.SavedNumberWaiting);
    storage::writeLocalResults(app);
}

void storage::deleteLocalResult(App& app, const std::string& localGameId) {
    double id = 0;
    // An id that is not a number names no record; the file is written all the same.
    if (!parseNumber(localGameId, id) || id < 1 || id > kMaxId || id != std::floor(id)) {
        storage::writeLocalResults(app);
        return;
    }
    storage::deleteLocalResult(app, static_cast<int>(id));
}

void storage::writeLocalResults(App& app) {
    Files& files = app.pf.files;
    auto doc = openSaveFile(app);
    if (!doc) return;
    ResultsState& rs = app.results;
    // What this run wrote into the kept document still stands there while its stamp
    // does: records unchanged since are not set again, most of a save's work.
    ResultsState::Written& written = rs.written;
    const bool standing = written.stamp != 0 && written.stamp == files.keptStamp(kSaveFile);
    auto put = [&](std::size_t list, const ResultRecord& r, int position, const std::string& sec) {
        std::vector<ResultRecord>& was = written.lists[list];
        const auto at = static_cast<std::size_t>(position);
        if (standing && at < was.size() && sameOnFile(was[at], r)) return;
        writeRecord(*doc, sec, r);
        if (at < was.size()) {
            was[at] = r;
        } else {
            was.push_back(r);
        }
    };
    doc->setInt(kR0, "SavedGameCurrentID", rs.SavedGameCurrentID);
    doc->setInt(kR0, countKey(1), rs.SavedNumberRusults1);
    doc->setInt(kR0, countKey(4), rs.SavedNumberRusults4);
    for (std::size_t l = 0; l < written.lists.size(); ++l) {
        if (!standing) written.lists[l].clear();
    }
    for (int t : kTypes) {
        const ResultList& list = rs.local(t);
        const int count = rs.localCount(t);
        const std::size_t l = t == 1 ? 0 : 1;
        for (int i = 0; i < count; ++i) {
            put(l, list[static_cast<std::size_t>(i)], i, section(t, i));
        }
        written.lists[l].resize(static_cast<std::size_t>(count));
    }
    doc->setInt(kR0, kWaitingCount, rs.SavedNumberWaiting);
    for (int i = 0; i < rs.SavedNumberWaiting; ++i) {
        put(2, rs.SavedWaiting[static_cast<std::size_t>(i)], i, waitingSection(i));
    }
    written.lists[2].resize(static_cast<std::size_t>(rs.SavedNumberWaiting));
    written.stamp = files.writeIni(kSaveFile, *doc) ? files.keptStamp(kSaveFile) : 0;
}

}  // namespace zubrel

#pragma once
// Stored games and service replies for the results screens' tests.
#include <cstdio>
#include <string>
#include <vector>

#include "storage/LocalResults.h"
#include "support/TestApp.h"

namespace zubrel::test {

inline ResultRecord record(int result, const std::string& name, int zpn, int day = 5,
                           int gameType = 4) {
    ResultRecord r;
    r.SavedID = result;
    r.SavedGameType = gameType;
    r.SavedPlayerZPN = std::to_string(zpn);
    r.SavedName = name;
    r.SavedResult = result;
    r.SavedYear = 2026;
    r.SavedMonth = 3;
    r.SavedDay = day;
    for (int j = 0; j < 68; ++j) r.SavedMainTable[static_cast<std::size_t>(j)] = j;
    return r;
}

// n ranked games of one type in the local list, the best first, also in the file, which
// the list screen reads again when it falls back to the local list.
inline void fillLocal(App& app, int gameType, int n, int mineAt = -1) {
    ResultList& list = app.results.local(gameType);
    for (int i = 0; i < n; ++i) {
        list[static_cast<std::size_t>(i)] =
            record(2000 - i, "P" + std::to_string(i), i == mineAt ? app.player.PlayerZPN : 100 + i,
                   1 + i % 28, gameType);
    }
    app.results.localCount(gameType) = n;
    storage::writeLocalResults(app);
}

struct ReplyRow {
    long long id = 1234567;
    int type = 4;
    int year = 2024, month = 3, day = 5, hour = 9, minute = 7, second = 30;
    int zpn = 42;
    std::string name = "Ana";
    int result = 1234;
    std::vector<int> cells = std::vector<int>(68, -201);
    int level = 17;
};

// One row of the download reply, laid out at the service's fixed positions.
inline std::string replyLine(const ReplyRow& r) {
    auto num = [](long long v, int width) {
        char buf[32];
        std::snprintf(buf, sizeof buf, v < 0 ? "%*lld" : "%0*lld", width, v);
        return std::string(buf);
    };
    std::string name = r.name;
    // the name field is 30 characters, counted as characters, filled with "%"
    int chars = 0;
    for (unsigned char c : name) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    name += std::string(static_cast<std::size_t>(30 - chars), '%');
    std::string s = num(r.id, 10) + " " + num(r.type, 1) + " " + num(r.year, 4) + "-" +
                    num(r.month, 2) + "-" + num(r.day, 2) + " " + num(r.hour, 2) + ":" +
                    num(r.minute, 2) + ":" + num(r.second, 2) + "   " + num(r.zpn, 8) + " " + name +
                    " " + num(r.result, 4) + " ";
    for (int v : r.cells) s += num(v, 4);
    s += " " + num(r.level, 4);
    return s;
}

inline std::string replyBody(const std::string& count, const std::vector<std::string>& lines) {
    std::string body = count + "<br>";
    for (const auto& l : lines) body += l + "<br>";
    return body;
}

inline std::vector<std::string> replyRows(int n, int firstZpn = 1000) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        ReplyRow r;
        r.id = 500 + i;
        r.zpn = firstZpn + i;
        r.name = "R" + std::to_string(i);
        r.result = 1500 - i;
        out.push_back(replyLine(r));
    }
    return out;
}

}  // namespace zubrel::test

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Fields.h"

namespace zubrel {

// One stored game. Field names are those of the local lists; the online lists use the
// same record with a "DB" prefix on every name.
struct ResultRecord {
    int SavedID = 0;
    int SavedGameType = 0;
    std::string SavedPlayerZPN;  // kept as text, as the lists store it
    std::string SavedName;
    int SavedResult = 0;
    int SavedYear = 0, SavedMonth = 0, SavedDay = 0, SavedHour = 0, SavedMinute = 0,
        SavedSecond = 0;
    std::array<int, 68> SavedMainTable{};
    int SavedPlayerLevel = 0;  // online lists only
    // 1: the best play was shown while it was played; kept on the device, never sent.
    int SavedHint = 0;
};

inline constexpr int kResultListMax = 100;
using ResultList = std::array<ResultRecord, kResultListMax>;

// Adds the dump names of one list: prefix "" or "DB", suffix "1" or "4".
void describeResultList(Fields& f, const ResultList& list, const std::string& prefix,
                        const std::string& suffix);

struct ResultsState {
    int SavedNumberRusultsMax = kResultListMax;
    int SavedGameCurrentID = 0;
    int SavedNumberRusults1 = 0;
    int SavedNumberRusults4 = 0;
    int DBSavedNumberRusults1 = 0;
    int DBSavedNumberRusults4 = 0;
    ResultList Saved1{}, Saved4{}, DBSaved1{}, DBSaved4{};
    // Games of registered players that fell out of a full local list before the service
    // had them: they wait here, outside the ranked lists, until an upload is accepted.
    ResultList SavedWaiting{};
    int SavedNumberWaiting = 0;
    int ResultPeriod = 0;
    int SearchBestYear = 0;
    int SearchBestMonth = 0;
    int ResultOnline = 0;
    int ResultFromGame = 0;
    std::string roomResults;
    int DBSavedMe = 0;
    int DBSavedMePlace = 0;
    int DBSavedMeResult = 0;
    int ResultResTableCount = 16;
    int ResultResTableTopB = 294;
    int ResultResTableTopN = 323;
    int ResultResTableH1 = 61;
    int GameTypeForResult = 4;
    int ResultIDPlayer = 0;
    int ResultTableMove = 0;
    int ResultDetailsShow = 0;
    int DBGameRead = -1;

    // The progress screen: the current player's games of ProgressGameType from the device
    // and, online, from the service. Held for the screen only, never written or sent.
    std::vector<ResultRecord> ProgressGames;
    int ProgressGameType = 4;
    // 0 the device's games only, 1 the service is being asked, 2 the service's games are
    // in, 3 the service did not answer
    int ProgressOnline = 0;
    int ProgressYear = 0, ProgressMonth = 0;  // the month asked for while going back
    int ProgressEmptyMonths = 0;
    int ProgressVersion = 0;  // grows with every change of ProgressGames
    int DBProgressRead = -1;

    // The records of the local and waiting lists as this run last wrote them into the
    // kept "Zubrel.sav" document, and that document's stamp (Files::keptStamp): a record
    // unchanged since is not set into it again. No state of the game.
    struct Written {
        std::uint64_t stamp = 0;
        std::array<std::vector<ResultRecord>, 3> lists;  // type 1, type 4, waiting
    } written;

    ResultList& local(int gameType) { return gameType == 1 ? Saved1 : Saved4; }
    int& localCount(int gameType) {
        return gameType == 1 ? SavedNumberRusults1 : SavedNumberRusults4;
    }
    ResultList& online(int gameType) { return gameType == 1 ? DBSaved1 : DBSaved4; }
    int& onlineCount(int gameType) {
        return gameType == 1 ? DBSavedNumberRusults1 : DBSavedNumberRusults4;
    }

    void describe(Fields& f) const {
        f.add("SavedNumberRusultsMax", SavedNumberRusultsMax);
        f.add("SavedGameCurrentID", SavedGameCurrentID);
        f.add("SavedNumberRusults1", SavedNumberRusults1);
        f.add("SavedNumberRusults4", SavedNumberRusults4);
        f.add("DBSavedNumberRusults1", DBSavedNumberRusults1);
        f.add("DBSavedNumberRusults4", DBSavedNumberRusults4);
        describeResultList(f, Saved1, "", "1");
        describeResultList(f, Saved4, "", "4");
        describeResultList(f, DBSaved1, "DB", "1");
        describeResultList(f, DBSaved4, "DB", "4");
        f.add("SavedNumberWaiting", SavedNumberWaiting);
        describeResultList(f, SavedWaiting, "", "Waiting");
        f.add("ResultPeriod", ResultPeriod);
        f.add("SearchBestYear", SearchBestYear);
        f.add("SearchBestMonth", SearchBestMonth);
        f.add("ResultOnline", ResultOnline);
        f.add("ResultFromGame", ResultFromGame);
        f.add("roomResults", roomResults);
        f.add("DBSavedMe", DBSavedMe);
        f.add("DBSavedMePlace", DBSavedMePlace);
        f.add("DBSavedMeResult", DBSavedMeResult);
        f.add("ResultResTableCount", ResultResTableCount);
        f.add("ResultResTableTopB", ResultResTableTopB);
        f.add("ResultResTableTopN", ResultResTableTopN);
        f.add("ResultResTableH1", ResultResTableH1);
        f.add("GameTypeForResult", GameTypeForResult);
        f.add("ResultIDPlayer", ResultIDPlayer);
        f.add("ResultTableMove", ResultTableMove);
        f.add("ResultDetailsShow", ResultDetailsShow);
        f.add("DBGameRead", DBGameRead);
        f.add("ProgressGameType", ProgressGameType);
        f.add("ProgressOnline", ProgressOnline);
        f.add("ProgressYear", ProgressYear);
        f.add("ProgressMonth", ProgressMonth);
        f.add("DBProgressRead", DBProgressRead);
        f.add("ProgressNumberGames", [this] { return std::to_string(ProgressGames.size()); });
        f.add("ProgressResult", [this] {
            std::string s;
            for (std::size_t i = 0; i < ProgressGames.size(); ++i) {
                s += (i ? "," : "") + std::to_string(ProgressGames[i].SavedResult);
            }
            return s;
        });
    }
};

}  // namespace zubrel

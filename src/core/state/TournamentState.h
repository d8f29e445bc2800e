#pragma once
#include <string>
#include <vector>

#include "core/Fields.h"
#include "platform/Clock.h"

namespace zubrel {

struct TournamentRecord {
    int TournamentId = -1;
    std::string TournamentName;
    int TournamentType = 1;
    DateTime TournamentActiveFrom{1970, 1, 1, 1, 1, 1};
    DateTime TournamentActiveTo{1970, 1, 1, 1, 1, 1};
    DateTime TournamentBegin{1970, 1, 1, 1, 1, 1};
    DateTime TournamentEnd{1970, 1, 1, 1, 1, 1};
    int TournamentStatus = 0;
    int TournamentMaxGames = 0;
    int TournamentValue = 0;
};

struct TournamentPlayerEntry {
    int TournamentPlayerLocalID = -1;
    int TournamentPlayerIDTournament = -1;
    int TournamentPlayerStatus = -1;
    int TournamentPlayerGamesLeft = -1;
};

struct TournamentState {
    int TournamentsCount = 0;
    int TournamentCountMax = 1000;
    int PlayerTournamentJoinedMax = 100;
    int TournamentPlayerCount = 0;
    std::vector<TournamentRecord> Tournaments;            // TournamentCountMax records
    std::vector<TournamentPlayerEntry> TournamentPlayer;  // PlayerTournamentJoinedMax entries
    int TournamentAI = -1;
    int TournamentI = -1;
    int TournamentJILT = -1;
    int TournamentIForJoin = -1;
    int TournamentIForGame = -1;
    int TournamentGameID = 0;
    int TournamentPlay = 0;
    int FirstStartForTournament = 0;
    // Ids of the pending requests of the exchange; -1 when none.
    int DBTournamentRead = -1;
    int DBTournamentPlayerRead = -1;
    int DBTournamentJoin = -1;
    int DBTournamentGameStart = -1;
    int TournamentResTableCount = 13;
    int TournamentResTableTopB = 434;
    int TournamentResTableTopN = 463;
    int TournamentResTableH1 = 64;

    void describe(Fields& f) const {
        f.add("TournamentsCount", TournamentsCount);
        f.add("TournamentCountMax", TournamentCountMax);
        f.add("PlayerTournamentJoinedMax", PlayerTournamentJoinedMax);
        f.add("TournamentPlayerCount", TournamentPlayerCount);
        f.add("TournamentAI", TournamentAI);
        f.add("TournamentI", TournamentI);
        f.add("TournamentJILT", TournamentJILT);
        f.add("TournamentIForJoin", TournamentIForJoin);
        f.add("TournamentIForGame", TournamentIForGame);
        f.add("TournamentGameID", TournamentGameID);
        f.add("TournamentPlay", TournamentPlay);
        f.add("FirstStartForTournament", FirstStartForTournament);
        f.add("DBTournamentRead", DBTournamentRead);
        f.add("DBTournamentPlayerRead", DBTournamentPlayerRead);
        f.add("DBTournamentJoin", DBTournamentJoin);
        f.add("DBTournamentGameStart", DBTournamentGameStart);
        auto list = [this](auto field) {
            std::string s;
            for (int i = 0; i < TournamentsCount && i < static_cast<int>(Tournaments.size()); ++i) {
                s += (i ? "," : "");
                s += field(Tournaments[static_cast<std::size_t>(i)]);
            }
            return s;
        };
        auto entries = [this](auto field) {
            std::string s;
            for (int i = 0;
                 i < TournamentPlayerCount && i < static_cast<int>(TournamentPlayer.size()); ++i) {
                s += (i ? "," : "");
                s += std::to_string(field(TournamentPlayer[static_cast<std::size_t>(i)]));
            }
            return s;
        };
        f.add("TournamentId", [list] {
            return list([](const TournamentRecord& r) { return std::to_string(r.TournamentId); });
        });
        f.add("TournamentName",
              [list] { return list([](const TournamentRecord& r) { return r.TournamentName; }); });
        f.add("TournamentStatus", [list] {
            return list(
                [](const TournamentRecord& r) { return std::to_string(r.TournamentStatus); });
        });
        f.add("TournamentPlayerLocalID", [entries] {
            return entries(
                [](const TournamentPlayerEntry& e) { return e.TournamentPlayerLocalID; });
        });
        f.add("TournamentPlayerStatus", [entries] {
            return entries([](const TournamentPlayerEntry& e) { return e.TournamentPlayerStatus; });
        });
        f.add("TournamentPlayerGamesLeft", [entries] {
            return entries(
                [](const TournamentPlayerEntry& e) { return e.TournamentPlayerGamesLeft; });
        });
        f.add("TournamentResTableCount", TournamentResTableCount);
        f.add("TournamentResTableTopB", TournamentResTableTopB);
        f.add("TournamentResTableTopN", TournamentResTableTopN);
        f.add("TournamentResTableH1", TournamentResTableH1);
    }
};

namespace core {

// The records and entries at their start values.
void resetTournaments(TournamentState& t);

}  // namespace core

}  // namespace zubrel

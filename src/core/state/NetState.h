#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Fields.h"

namespace zubrel {

// The service's address and the ids of outstanding requests (-1 = none outstanding).
struct NetState {
    std::string ServerDBName;
    int DBReadInterval = 0;
    std::array<int, 40> DBGameInsertSync{};         // resend slots, DBGameInsertSync00..39
    std::array<int, 20> DBGameInsertSyncWaiting{};  // for games kept outside the lists
    int DBTournamentGameSave = -1;
    int TournamentGameLocalID = 0;  // local id of the game saved in tournament play, 0 none
    // The service's id of that game once it took it, while its link is not stored: the
    // next upload pass sends the link again. 0 when none.
    long long TournamentLinkGameID = 0;
    int DBPlayerAttributesRead = -1;
    int DBMessagesRead = -1;
    int EditPlayerEmail = -1;
    int EditPlayerPassword = -1;
    int DBPlayerSetEmail = -1;
    int DBPlayerSetPassword = -1;
    int DBPlayerForgotPassword = -1;
    // The last login (find) or registration (insert) sent, from whichever screen: its
    // reply counts wherever the player is when it comes, as does the migration question.
    int DBPlayerLogin = -1;
    bool DBPlayerLoginInsert = false;  // it is a registration
    int PlayerMigrateQuestion = -1;
    std::string EditFPName;
    std::string EditFPEmail;
    // A refused upload is checked with the attributes read: only it tells a refused proof
    // from a game the service would not take.
    struct ProofCheck {
        int zpn = 0;
        int request = -1;
        int refusals = 0;  // uploads of the player refused meanwhile
    };
    // Lost passwords of the current upload pass: the players whose password is missing or
    // refused, their names for the one notice of the pass.
    std::vector<ProofCheck> SyncProofChecks;
    std::vector<int> SyncPasswordNeeded;
    std::string SyncPasswordNames;
    bool SyncPasswordNotice = false;   // the pass has shown its notice
    bool SyncPasswordAsk = false;      // the current player's login prompt is due
    bool SyncWaitsForKeyring = false;  // a pass waits for the keyring's lookups

    NetState() {
        DBGameInsertSync.fill(-1);
        DBGameInsertSyncWaiting.fill(-1);
    }

    void describe(Fields& f) const {
        f.add("ServerDBName", ServerDBName);
        f.add("DBReadInterval", DBReadInterval);
        f.add("DBGameInsertSync", DBGameInsertSync);
        for (std::size_t i = 0; i < DBGameInsertSync.size(); ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "DBGameInsertSync%02d", static_cast<int>(i % 100));
            f.add(name, DBGameInsertSync[i]);
        }
        f.add("DBGameInsertSyncWaiting", DBGameInsertSyncWaiting);
        f.add("DBTournamentGameSave", DBTournamentGameSave);
        f.add("TournamentGameLocalID", TournamentGameLocalID);
        f.add("TournamentLinkGameID", TournamentLinkGameID);
        f.add("DBPlayerAttributesRead", DBPlayerAttributesRead);
        f.add("DBMessagesRead", DBMessagesRead);
        f.add("EditPlayerEmail", EditPlayerEmail);
        f.add("EditPlayerPassword", EditPlayerPassword);
        f.add("DBPlayerSetEmail", DBPlayerSetEmail);
        f.add("DBPlayerSetPassword", DBPlayerSetPassword);
        f.add("DBPlayerLogin", DBPlayerLogin);
        f.addFlag("DBPlayerLoginInsert", DBPlayerLoginInsert);
        f.add("PlayerMigrateQuestion", PlayerMigrateQuestion);
        f.add("DBPlayerForgotPassword", DBPlayerForgotPassword);
        f.add("EditFPName", EditFPName);
        f.add("EditFPEmail", EditFPEmail);
        f.add("SyncPasswordNames", SyncPasswordNames);
        f.addFlag("SyncPasswordNotice", SyncPasswordNotice);
        f.addFlag("SyncWaitsForKeyring", SyncWaitsForKeyring);
    }
};

}  // namespace zubrel

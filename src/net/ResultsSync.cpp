#include "net/ResultsSync.h"

#include <algorithm>

#include "core/shell/Message.h"
#include "net/AccountRequests.h"
#include "net/DebugText.h"
#include "net/FixedLine.h"
#include "net/GameSaveResponse.h"
#include "net/ReplyReader.h"
#include "net/Send.h"
#include "net/TournamentLink.h"
#include "net/UploadLine.h"
#include "net/UploadReply.h"

namespace zubrel {
namespace {

// Type 1 and 4 are the local lists; kWaiting the games kept outside them, which fell out
// of a full list before the service had them.
constexpr int kWaiting = 0;

template <class F>
void eachRegistered(App& app, F&& f) {
    for (int type : {1, 4, kWaiting}) {
        const ResultList& list =
            type == kWaiting ? app.results.SavedWaiting : app.results.local(type);
        const int count =
            type == kWaiting ? app.results.SavedNumberWaiting : app.results.localCount(type);
        for (int i = 0; i < count; ++i) {
            const ResultRecord& r = list[static_cast<std::size_t>(i)];
            const auto zpn = readNumber(r.SavedPlayerZPN);
            // a game played with hints stays on the device
            if (zpn && *zpn != -1 && !r.SavedHint) f(type, i, r, static_cast<int>(*zpn));
        }
    }
}

// A pass waits while the keyring still looks for the password of a player with games.
bool keyringStillLooking(App& app) {
    bool looking = false;
    eachRegistered(app, [&](int, int, const ResultRecord&, int zpn) {
        looking =
            looking || (net::passwordFor(app, zpn).empty() && app.pf.credentials.looking(zpn));
    });
    return looking;
}

std::string nameFor(App& app, int zpn) {
    if (zpn == app.player.PlayerZPN) return app.player.PlayerName;
    for (const OtherPlayer& o : app.player.PlayersOther) {
        if (o.PlayersOtherID != 0 && o.PlayersOtherID == zpn) return o.PlayersOtherName;
    }
    std::string name;
    eachRegistered(app, [&](int, int, const ResultRecord& r, int z) {
        if (z == zpn && name.empty()) name = r.SavedName;
    });
    return name.empty() ? std::to_string(zpn) : name;
}

bool needsPassword(const App& app, int zpn) {
    const auto& needed = app.net.SyncPasswordNeeded;
    return std::find(needed.begin(), needed.end(), zpn) != needed.end();
}

// The player's games wait for a password this pass; the current player is asked for it.
void passwordNeeded(App& app, int zpn) {
    if (needsPassword(app, zpn)) return;
    NetState& n = app.net;
    n.SyncPasswordNeeded.push_back(zpn);
    if (!n.SyncPasswordNames.empty()) n.SyncPasswordNames += ", ";
    n.SyncPasswordNames += nameFor(app, zpn);
    if (zpn == app.player.PlayerZPN) n.SyncPasswordAsk = true;
}

// One notice per pass, however many games and players wait.
void tellPasswordNeeded(App& app) {
    if (app.net.SyncPasswordNeeded.empty() || app.net.SyncPasswordNotice) return;
    app.net.SyncPasswordNotice = true;
    core::showNotice(app, "Password needed");
}

void proofChecked(App& app, const HttpReply& reply);

// An upload of this player came back "-1": a refused proof, or a game the service will
// not take. The attributes read, with the same proof, tells which.
void uploadRefusedFor(App& app, int zpn) {
    NetState& n = app.net;
    if (needsPassword(app, zpn)) return;
    for (NetState::ProofCheck& c : n.SyncProofChecks) {
        if (c.zpn == zpn) {
            ++c.refusals;
            return;
        }
    }
    const std::string password = net::passwordFor(app, zpn);
    if (password.empty()) {
        passwordNeeded(app, zpn);
        tellPasswordNeeded(app);
        return;
    }
    const int id = postOnceForRun(
        app, playerAttributesReadUrl(n.ServerDBName, zpn, password, app.player.DeviceToken),
        [&app](const HttpReply& reply) { proofChecked(app, reply); });
    n.SyncProofChecks.push_back({zpn, id, 1});
}

// The attributes read of a refused upload's player; a later pass forgets its checks.
void proofChecked(App& app, const HttpReply& reply) {
    auto& checks = app.net.SyncProofChecks;
    const auto it = std::find_if(checks.begin(), checks.end(), [&](const auto& c) {
        return c.request != -1 && c.request == reply.id;
    });
    if (it == checks.end()) return;
    const NetState::ProofCheck check = *it;
    checks.erase(it);
    if (reply.status != 0) return;
    // The attributes read answers "-1" exactly when it refuses the proof.
    if (uploadRefused(reply.body)) {
        passwordNeeded(app, check.zpn);
        tellPasswordNeeded(app);
    } else {
        // The proof holds: the service refused the games themselves.
        for (int i = 0; i < check.refusals; ++i) core::showNotice(app, "Database Error");
    }
}

// The reply to the upload of the player's game; a refusal names no game. A later pass
// that sends the slot again makes it stale.
void uploadAnswered(App& app, int zpn, const HttpReply& reply) {
    if (reply.status == 0 && uploadRefused(reply.body)) {
        uploadRefusedFor(app, zpn);
    } else {
        net::takeUploadReply(app, reply);
    }
}

}  // namespace

std::string net::passwordFor(const App& app, int zpn) {
    if (zpn == app.player.PlayerZPN) return app.player.PlayerPassword;
    for (const OtherPlayer& o : app.player.PlayersOther) {
        if (o.PlayersOtherID != 0 && o.PlayersOtherID == zpn) return o.PlayersOtherPassword;
    }
    return "";
}

void net::syncResults(App& app) {
    if (!app.pf.network.present()) return;
    NetState& n = app.net;
    if (keyringStillLooking(app)) {
        n.SyncWaitsForKeyring = true;
        return;
    }
    n.SyncWaitsForKeyring = false;
    n.SyncProofChecks.clear();
    n.SyncPasswordNeeded.clear();
    n.SyncPasswordNames.clear();
    n.SyncPasswordNotice = false;
    const DateTime sent = app.pf.clock.now();
    eachRegistered(app, [&](int type, int i, const ResultRecord& r, int zpn) {
        const std::string password = net::passwordFor(app, zpn);
        // The service refuses every game without its player's password; asking for the
        // password is better than a refusal per game.
        if (password.empty()) {
            passwordNeeded(app, zpn);
            return;
        }
        const std::string url =
            net::uploadUrl(n.ServerDBName, r, sent, password, app.player.DeviceToken);
        if (app.shell.DebugMode >= 3) app.pf.dialogs.showMessageBlocking(maskPasswords(url));
        // Later positions move up as earlier games are accepted and go in a later pass.
        int* slot = nullptr;
        if (type == kWaiting) {
            if (i >= static_cast<int>(n.DBGameInsertSyncWaiting.size())) return;
            slot = &n.DBGameInsertSyncWaiting[static_cast<std::size_t>(i)];
        } else if (i < kSyncSlotsPerList) {
            slot = &n.DBGameInsertSync[static_cast<std::size_t>(
                (type == 1 ? 0 : kSyncSlotsPerList) + i)];
        } else {
            return;
        }
        postForRun(app, *slot, url,
                   [&app, zpn](const HttpReply& reply) { uploadAnswered(app, zpn, reply); });
    });
    tellPasswordNeeded(app);
    net::relinkTournamentGame(app);
}

void net::syncAfterKeyring(App& app) {
    if (app.net.SyncWaitsForKeyring && !keyringStillLooking(app)) net::syncResults(app);
}

}  // namespace zubrel

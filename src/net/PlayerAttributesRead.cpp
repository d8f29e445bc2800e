#include "net/PlayerAttributesRead.h"

#include "net/AccountRequests.h"
#include "net/Send.h"
#include "storage/SettingsFile.h"

namespace zubrel {

void net::requestPlayerAttributes(App& app) {
    if (!app.pf.network.present()) return;
    const PlayerState& p = app.player;
    postForRoom(
        app, app.net.DBPlayerAttributesRead,
        playerAttributesReadUrl(app.net.ServerDBName, p.PlayerZPN, p.PlayerPassword, p.DeviceToken),
        [&app](const HttpReply& reply) { net::receivePlayerAttributes(app, reply); });
}

void net::receivePlayerAttributes(App& app, const HttpReply& reply) {
    if (reply.id == -1 || reply.id != app.net.DBPlayerAttributesRead || reply.status != 0) return;
    net::takePlayerAttributes(app, reply.body);
}

void net::takePlayerAttributes(App& app, std::string_view body) {
    PlayerState& p = app.player;
    for (const PlayerAttributes& a : readPlayerAttributes(body)) {
        // Numbers of 0 and below name nobody; empty places of the list hold 0.
        if (a.zpn <= 0) continue;
        if (a.zpn == p.PlayerZPN) {
            p.PlayerXP = a.xp;
            p.PlayerLevel = a.level;
            p.PlayerXPOver = a.xpOver;
            p.PlayerDiffNext = a.diffNext;
            if (!a.password.empty()) p.PlayerPassword = a.password;
            p.PlayerEmail = a.email;
        }
        for (OtherPlayer& o : p.PlayersOther) {
            if (o.PlayersOtherID != a.zpn) continue;
            o.PlayersOtherXP = a.xp;
            o.PlayersOtherLevel = a.level;
            o.PlayersOtherXPOver = a.xpOver;
            o.PlayersOtherDiffNext = a.diffNext;
            if (!a.password.empty()) o.PlayersOtherPassword = a.password;
            o.PlayersOtherEmail = a.email;
        }
    }
    storage::saveSettings(app);
}

}  // namespace zubrel

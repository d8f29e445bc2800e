#include "accounts/LoginPlayer.h"

#include "accounts/Players.h"
#include "core/shell/Message.h"
#include "core/shell/Text.h"
#include "storage/LocalResults.h"
#include "storage/SettingsFile.h"

namespace zubrel {
namespace {

bool registered(int zpn) {
    return zpn != -1 && zpn != 0;
}

bool unregisteredResult(const ResultRecord& r) {
    return r.SavedPlayerZPN == "-1";
}

template <class F>
void eachLocal(App& app, F&& f) {
    for (int type : {1, 4}) {
        ResultList& list = app.results.local(type);
        const int count = app.results.localCount(type);
        for (int i = 0; i < count; ++i) f(list[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

void script_PlayerLogin(App& app, const FoundPlayer& found) {
    PlayerState& p = app.player;
    script_PlayerSwitchQuitsTournamentGame(app, found.zpn);
    script_PlayerOldOtherSaveDelete(app, found.zpn, -1);
    if (registered(p.PlayerZPN) && p.PlayerZPN != found.zpn) script_PlayerOtherSave(app);
    p.PlayerZPN = found.zpn;
    p.PlayerName = p.PlayerNameLogin;
    p.PlayerPassword = p.PlayerPasswordLogin;
    p.PlayerEmail = found.email;
    p.PlayerXP = found.xp;
    p.PlayerLevel = found.level;
    p.PlayerXPOver = found.xpOver;
    p.PlayerDiffNext = found.diffNext;
    app.tournament.TournamentPlayerCount = 0;
    script_GameKeepDeviceToken(app);
    script_GameSaveSettings(app);
    script_Message(app, "Login successful");
}

void script_PlayerRegister(App& app, int zpn) {
    PlayerState& p = app.player;
    script_PlayerSwitchQuitsTournamentGame(app, zpn);
    if (registered(p.PlayerZPN)) script_PlayerOtherSave(app);
    p.PlayerZPN = zpn;
    p.PlayerName = p.PlayerNameLogin;
    p.PlayerPassword = p.PlayerPasswordLogin;
    p.PlayerEmail.clear();
    p.PlayerXP = p.PlayerLevel = p.PlayerXPOver = p.PlayerDiffNext = 0;
    app.tournament.TournamentPlayerCount = 0;
    script_GameKeepDeviceToken(app);
    script_GameSaveSettings(app);
    script_Message(app, "Registration successful");
}

int script_PlayerMigrateUnregisteredDialog(App& app) {
    bool any = false;
    eachLocal(app, [&any](const ResultRecord& r) { any = any || unregisteredResult(r); });
    if (!any) return -1;
    const std::string& name = app.player.PlayerName;
    return app.pf.dialogs.question(
        tr(app, "Transfer unregistered results to: ", "Prenos neregistriranih rezultatov na: ") +
        name + "?");
}

void script_PlayerMigrateUnregistered(App& app) {
    const std::string zpn = std::to_string(app.player.PlayerZPN);
    const std::string& name = app.player.PlayerName;
    eachLocal(app, [&](ResultRecord& r) {
        if (!unregisteredResult(r)) return;
        r.SavedPlayerZPN = zpn;
        r.SavedName = name;
    });
    script_GameSaveLocalToFile(app);
}

}  // namespace zubrel

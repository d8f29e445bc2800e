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

void accounts::logIn(App& app, const FoundPlayer& found) {
    PlayerState& p = app.player;
    accounts::quitTournamentGameForSwitch(app, found.zpn);
    accounts::removeOtherPlayer(app, found.zpn, -1);
    if (registered(p.PlayerZPN) && p.PlayerZPN != found.zpn) accounts::pushOtherPlayer(app);
    p.PlayerZPN = found.zpn;
    p.PlayerName = p.PlayerNameLogin;
    p.PlayerPassword = p.PlayerPasswordLogin;
    p.PlayerEmail = found.email;
    p.PlayerXP = found.xp;
    p.PlayerLevel = found.level;
    p.PlayerXPOver = found.xpOver;
    p.PlayerDiffNext = found.diffNext;
    app.tournament.TournamentPlayerCount = 0;
    storage::keepDeviceToken(app);
    storage::saveSettings(app);
    core::showNotice(app, "Login successful");
}

void accounts::takeRegistration(App& app, int zpn) {
    PlayerState& p = app.player;
    accounts::quitTournamentGameForSwitch(app, zpn);
    if (registered(p.PlayerZPN)) accounts::pushOtherPlayer(app);
    p.PlayerZPN = zpn;
    p.PlayerName = p.PlayerNameLogin;
    p.PlayerPassword = p.PlayerPasswordLogin;
    p.PlayerEmail.clear();
    p.PlayerXP = p.PlayerLevel = p.PlayerXPOver = p.PlayerDiffNext = 0;
    app.tournament.TournamentPlayerCount = 0;
    storage::keepDeviceToken(app);
    storage::saveSettings(app);
    core::showNotice(app, "Registration successful");
}

void accounts::askMigrateUnregistered(App& app) {
    int& asked = app.net.PlayerMigrateQuestion;
    bool any = false;
    eachLocal(app, [&any](const ResultRecord& r) { any = any || unregisteredResult(r); });
    if (!any) {
        asked = -1;
        return;
    }
    const std::string& name = app.player.PlayerName;
    asked = app.pf.dialogs.question(
        tr(app, "Transfer unregistered results to: ", "Prenos neregistriranih rezultatov na: ") +
        name + "?");
    app.engine.answers().await(asked, &asked, nullptr, [&app](const DialogAnswer& answer) {
        app.net.PlayerMigrateQuestion = -1;
        if (answer.ok) accounts::migrateUnregistered(app);
    });
}

void accounts::migrateUnregistered(App& app) {
    const std::string zpn = std::to_string(app.player.PlayerZPN);
    const std::string& name = app.player.PlayerName;
    eachLocal(app, [&](ResultRecord& r) {
        if (!unregisteredResult(r)) return;
        r.SavedPlayerZPN = zpn;
        r.SavedName = name;
    });
    storage::writeLocalResults(app);
}

}  // namespace zubrel

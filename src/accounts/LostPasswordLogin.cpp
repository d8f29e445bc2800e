#include "accounts/LostPasswordLogin.h"

#include "core/shell/Text.h"

namespace zubrel {

LostPasswordLogin::LostPasswordLogin(App& app, const Control& owner)
    : app_(app), flow_(app, owner, LoginFlow::Kind::Login) {
    flow_.syncAfterLogin = true;
}

void LostPasswordLogin::step() {
    if (!app_.net.SyncPasswordAsk) return;
    app_.net.SyncPasswordAsk = false;
    flow_.ask(tr(app_, "Log in to send your games", "Prijava za pošiljanje iger"),
              app_.player.PlayerName);
}

}  // namespace zubrel

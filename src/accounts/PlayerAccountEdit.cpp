#include "accounts/PlayerAccountEdit.h"

#include "core/shell/Message.h"
#include "core/shell/Text.h"
#include "net/AccountRequests.h"
#include "storage/SettingsFile.h"

namespace zubrel {

const PlayerAccountEdit::Instance PlayerAccountEdit::kInstances[2] = {
    {"PlayerEmailEdit", Kind::Email, 622},
    {"PlayerPasswordEdit", Kind::Password, 716},
};

PlayerAccountEdit::PlayerAccountEdit(App& app, const Instance& instance)
    : Widget(app, WidgetSpec{instance.name, "spr_PlayerEdit", kX, instance.y, kSize, kSize, 40}),
      kind_(instance.kind) {
    tap = [this] { ask(); };
}

int& PlayerAccountEdit::promptSlot() const {
    return kind_ == Kind::Email ? app_.net.EditPlayerEmail : app_.net.EditPlayerPassword;
}

void PlayerAccountEdit::ask() {
    if (!app_.pf.network.present()) {
        script_Message(app_, "No internet connection");
        return;
    }
    Dialogs& d = app_.pf.dialogs;
    // The password is typed masked and never prefilled.
    promptSlot() = kind_ == Kind::Email ? d.textPrompt("E-mail", app_.player.PlayerEmail)
                                        : d.secretPrompt(tr(app_, "Password", "Geslo"));
}

void PlayerAccountEdit::onDialog(const DialogAnswer& answer) {
    if (answer.id == -1 || answer.id != promptSlot() || !answer.ok) return;
    PlayerState& p = app_.player;
    const std::string& base = app_.net.ServerDBName;
    if (kind_ == Kind::Email) {
        p.PlayerEmailTemp = answer.result;
        app_.net.DBPlayerSetEmail = app_.pf.http.post(playerSetEmailUrl(
            base, p.PlayerZPN, p.PlayerEmailTemp, p.PlayerPassword, p.DeviceToken));
    } else {
        p.PlayerPasswordTemp = answer.result;
        app_.net.DBPlayerSetPassword = app_.pf.http.post(playerSetPasswordUrl(
            base, p.PlayerZPN, p.PlayerPasswordTemp, p.PlayerPassword, p.DeviceToken));
    }
}

void script_PlayerAccountEditReceive(App& app, const HttpReply& reply) {
    NetState& n = app.net;
    if (reply.id == -1) return;
    const bool email = reply.id == n.DBPlayerSetEmail;
    if (!email && reply.id != n.DBPlayerSetPassword) return;
    if (reply.status != 0) {
        script_MessageTransferFailed(app, reply);
        return;
    }
    if (!accountChangeDone(reply.body)) {
        script_Message(app, email ? "Email change not succesful" : "Password change not succesful");
        return;
    }
    PlayerState& p = app.player;
    if (email) {
        p.PlayerEmail = p.PlayerEmailTemp;
    } else {
        p.PlayerPassword = p.PlayerPasswordTemp;
    }
    script_GameSaveSettings(app);
    script_Message(app, email ? "Email change succesful" : "Password change succesful");
}

}  // namespace zubrel

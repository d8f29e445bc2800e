#include "accounts/PlayerAccountEdit.h"

#include "core/shell/Message.h"
#include "core/shell/Text.h"
#include "net/AccountRequests.h"
#include "net/Send.h"
#include "storage/SettingsFile.h"

namespace zubrel {

namespace {

// The reply to the last change of its kind sent; it counts on whatever screen is shown.
void changeAnswered(App& app, bool email, const HttpReply& reply) {
    NetState& n = app.net;
    if (reply.id != (email ? n.DBPlayerSetEmail : n.DBPlayerSetPassword)) return;
    if (reply.status != 0) {
        core::noticeTransferFailed(app, reply);
        return;
    }
    if (!accountChangeDone(reply.body)) {
        core::showNotice(app,
                         email ? "Email change not succesful" : "Password change not succesful");
        return;
    }
    PlayerState& p = app.player;
    if (email) {
        p.PlayerEmail = p.PlayerEmailTemp;
    } else {
        p.PlayerPassword = p.PlayerPasswordTemp;
    }
    storage::saveSettings(app);
    core::showNotice(app, email ? "Email change succesful" : "Password change succesful");
}

}  // namespace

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
        core::showNotice(app_, "No internet connection");
        return;
    }
    Dialogs& d = app_.pf.dialogs;
    // The password is typed masked and never prefilled.
    int& slot = promptSlot();
    slot = kind_ == Kind::Email ? d.textPrompt("E-mail", app_.player.PlayerEmail)
                                : d.secretPrompt(tr(app_, "Password", "Geslo"));
    awaitAnswer(slot, &slot, [this](const DialogAnswer& answer) { answered(answer); });
}

void PlayerAccountEdit::answered(const DialogAnswer& answer) {
    if (!answer.ok) return;
    PlayerState& p = app_.player;
    const std::string& base = app_.net.ServerDBName;
    const bool email = kind_ == Kind::Email;
    auto answered = [&app = app_, email](const HttpReply& reply) {
        changeAnswered(app, email, reply);
    };
    if (email) {
        p.PlayerEmailTemp = answer.result;
        postForRun(app_, app_.net.DBPlayerSetEmail,
                   playerSetEmailUrl(base, p.PlayerZPN, p.PlayerEmailTemp, p.PlayerPassword,
                                     p.DeviceToken),
                   answered);
    } else {
        p.PlayerPasswordTemp = answer.result;
        postForRun(app_, app_.net.DBPlayerSetPassword,
                   playerSetPasswordUrl(base, p.PlayerZPN, p.PlayerPasswordTemp, p.PlayerPassword,
                                        p.DeviceToken),
                   answered);
    }
}

}  // namespace zubrel

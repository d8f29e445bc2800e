#include "accounts/ForgotPasswordButton.h"

#include <string>

#include "core/shell/Message.h"
#include "core/shell/Text.h"
#include "net/AccountRequests.h"
#include "net/Send.h"

namespace zubrel {
namespace {

// The reply to the last request sent, while the welcome screen is shown.
void mailAnswered(App& app, const HttpReply& reply) {
    if (reply.id != app.net.DBPlayerForgotPassword) return;
    if (reply.status != 0) {
        core::noticeTransferFailed(app, reply);
        return;
    }
    // The service mails the password; nothing changes on the device.
    core::showNotice(app, accountChangeDone(reply.body) ? "Password sent to email"
                                                        : "Player name and email do not match");
}

}  // namespace

ForgotPasswordButton::ForgotPasswordButton(App& app, const WidgetSpec& spec) : Widget(app, spec) {
    tap = [this] { ask(); };
}

void ForgotPasswordButton::ask() {
    if (app_.settings.ColorPick != -1) return;
    if (!app_.pf.network.present()) {
        core::showNotice(app_, "No internet connection");
        return;
    }
    app_.net.EditFPName =
        std::to_string(app_.pf.dialogs.textPrompt(tr(app_, "Username", "Uporabniško ime"), ""));
}

void ForgotPasswordButton::onDialog(const DialogAnswer& answer) {
    if (answer.id == -1 || !answer.ok) return;
    const std::string id = std::to_string(answer.id);
    PlayerState& p = app_.player;
    NetState& n = app_.net;
    if (id == n.EditFPName) {
        p.PlayerFPName = answer.result;
        if (p.PlayerFPName.empty()) {
            core::showNotice(app_, "Username should not be empty");
            return;
        }
        const std::string caption =
            std::string(tr(app_, "E-mail address for: ", "E-mail naslov za: ")) + p.PlayerFPName;
        n.EditFPEmail = std::to_string(app_.pf.dialogs.textPrompt(caption, ""));
    } else if (id == n.EditFPEmail) {
        p.PlayerFPEmail = answer.result;
        if (p.PlayerFPEmail.empty()) {
            core::showNotice(app_, "Email should not be empty");
            return;
        }
        postForRoom(app_, n.DBPlayerForgotPassword,
                    mailForgotPasswordUrl(n.ServerDBName, p.PlayerFPName, p.PlayerFPEmail,
                                          app_.settings.SettingsLanguage, p.DeviceToken),
                    [&app = app_](const HttpReply& reply) { mailAnswered(app, reply); });
    }
}

}  // namespace zubrel

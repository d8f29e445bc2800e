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
    const int id = app_.pf.dialogs.textPrompt(tr(app_, "Username", "Uporabniško ime"), "");
    app_.net.EditFPName = std::to_string(id);
    awaitAnswer(id, nullptr, [this](const DialogAnswer& answer) { nameAnswered(answer); });
}

// The state keeps the latest prompt of each step as text: an older one's answer is stale.
void ForgotPasswordButton::nameAnswered(const DialogAnswer& answer) {
    NetState& n = app_.net;
    if (!answer.ok || std::to_string(answer.id) != n.EditFPName) return;
    PlayerState& p = app_.player;
    p.PlayerFPName = answer.result;
    if (p.PlayerFPName.empty()) {
        core::showNotice(app_, "Username should not be empty");
        return;
    }
    const std::string caption =
        std::string(tr(app_, "E-mail address for: ", "E-mail naslov za: ")) + p.PlayerFPName;
    const int id = app_.pf.dialogs.textPrompt(caption, "");
    n.EditFPEmail = std::to_string(id);
    awaitAnswer(id, nullptr, [this](const DialogAnswer& answer) { emailAnswered(answer); });
}

void ForgotPasswordButton::emailAnswered(const DialogAnswer& answer) {
    NetState& n = app_.net;
    if (!answer.ok || std::to_string(answer.id) != n.EditFPEmail) return;
    PlayerState& p = app_.player;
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

}  // namespace zubrel

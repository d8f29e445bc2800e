#include "accounts/LoginFlow.h"

#include "accounts/LoginPlayer.h"
#include "core/shell/Message.h"
#include "core/shell/Text.h"
#include "net/PlayerReplies.h"
#include "net/ResultsSync.h"
#include "net/Send.h"

namespace zubrel {
namespace {

// What the login or registration sent was asked for.
struct LoginSent {
    bool insert = false;      // a registration
    bool showStatus = false;  // in debug mode the reply's status is shown first
    bool thenSync = false;    // asked by an upload pass, which goes on after it
};

void found(App& app, const LoginSent& sent, const std::string& reply) {
    const auto player = readFindReply(reply);
    if (!player) {
        core::showNotice(app, "Login not successful");
        return;
    }
    accounts::logIn(app, *player);
    accounts::askMigrateUnregistered(app);
    if (sent.thenSync) net::syncResults(app);
}

void inserted(App& app, const LoginSent& sent, const std::string& reply) {
    const InsertReply r = readInsertReply(reply);
    switch (r.outcome) {
        case InsertOutcome::NameTaken:
            core::showNotice(app, "Player with that name already exists");
            return;
        case InsertOutcome::Failed:
            core::showNotice(app, "Database Error");
            return;
        case InsertOutcome::Registered:
            accounts::takeRegistration(app, r.zpn);
            accounts::askMigrateUnregistered(app);
            if (sent.thenSync) net::syncResults(app);
            return;
    }
}

// Only the last login or registration sent counts; it counts on whatever screen is shown.
void loginAnswered(App& app, const LoginSent& sent, const HttpReply& reply) {
    if (reply.id != app.net.DBPlayerLogin) return;
    if (sent.insert && sent.showStatus && app.shell.DebugMode >= 3) {
        app.pf.dialogs.showMessageBlocking(std::to_string(reply.status));
    }
    if (reply.status != 0) {
        core::noticeTransferFailed(app, reply);
        return;
    }
    if (sent.insert) {
        inserted(app, sent, removeFirstBlank(reply.body));
    } else {
        found(app, sent, removeFirstBlank(reply.body));
    }
}

}  // namespace

void LoginFlow::tap() {
    if (!app_.pf.network.present()) {
        core::showNotice(app_, "No internet connection");
        return;
    }
    const char* caption = kind_ == Kind::Login
                              ? tr(app_, "Login", "Prijava")
                              : tr(app_, "Register New Player", "Registracija igralca");
    prompt(caption, "");
}

void LoginFlow::ask(const std::string& caption, const std::string& name) {
    if (!app_.pf.network.present()) {
        core::showNotice(app_, "No internet connection");
        return;
    }
    prompt(caption, name);
}

void LoginFlow::prompt(const std::string& caption, const std::string& name) {
    LoginPrompt = app_.pf.dialogs.loginPrompt(caption, name);
    app_.engine.answers().await(LoginPrompt, &LoginPrompt, &owner_.asker(),
                                [this](const DialogAnswer& answer) { promptAnswered(answer); });
}

void LoginFlow::promptAnswered(const DialogAnswer& answer) {
    if (!answer.ok) return;
    // Blanks alone are no name and no password to register: the service refuses them, so
    // say so here. A login keeps its old rule, for accounts made before.
    const bool registering = kind_ != Kind::Login;
    const auto empty = [registering](const std::string& s) {
        return registering ? s.find_first_not_of(' ') == s.npos : s.empty();
    };
    if (empty(answer.result) || empty(answer.password)) {
        core::showNotice(app_, "Username or Password should not be empty");
        return;
    }
    const bool insert = kind_ == Kind::Register;
    std::string name = answer.result;
    // A new name starts with no blank, so it can never pass for another player's (a
    // name of blanks alone was refused above).
    if (insert) name.erase(0, name.find_first_not_of(' '));
    PlayerState& p = app_.player;
    p.PlayerNameLogin = name;
    p.PlayerPasswordLogin = answer.password;
    if (!app_.pf.network.present()) {
        core::showNotice(app_, "No internet connection");
        return;
    }
    const std::string& base = app_.net.ServerDBName;
    NetState& n = app_.net;
    n.DBPlayerLoginInsert = insert;
    const LoginSent sent{insert, debugStatus_, syncAfterLogin};
    auto answered = [&app = app_, sent](const HttpReply& reply) {
        loginAnswered(app, sent, reply);
    };
    if (insert) {
        getForRun(
            app_, n.DBPlayerLogin,
            playerInsertUrl(base, p.PlayerNameLogin, p.PlayerPasswordLogin, app_.pf.clock.now()),
            answered);
    } else {
        postForRun(app_, n.DBPlayerLogin,
                   playerFindUrl(base, p.PlayerNameLogin, p.PlayerPasswordLogin, p.DeviceToken),
                   answered);
    }
}

}  // namespace zubrel

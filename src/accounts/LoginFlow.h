#pragma once
// The dialogue of one login or register control with the player and the service. The
// login prompt belongs to the control (a newer prompt makes an older one's answer stale);
// the find or insert request is sent for the whole run and the migration question it leads
// to is the application's, so their answers count whichever screen is shown when they
// arrive.
#include "core/App.h"

#include <string>

namespace zubrel {

class LoginFlow {
  public:
    enum class Kind { Login, Register };
    // debugStatus: in debug mode the status of the service's reply is shown first.
    // owner: the control that holds the flow; its prompt's answer dies with it.
    LoginFlow(App& app, const Control& owner, Kind kind, bool debugStatus = false)
        : app_(app), owner_(owner), kind_(kind), debugStatus_(debugStatus) {}
    void tap();
    // The login prompt with its own caption and the user name filled in.
    void ask(const std::string& caption, const std::string& name);
    // After a login or registration the service accepts, the waiting games go at once.
    bool syncAfterLogin = false;

    int LoginPrompt = -1;

  private:
    void prompt(const std::string& caption, const std::string& name);
    void promptAnswered(const DialogAnswer& answer);

    App& app_;
    const Control& owner_;
    Kind kind_;
    bool debugStatus_;
};

}  // namespace zubrel

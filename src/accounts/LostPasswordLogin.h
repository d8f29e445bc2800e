#pragma once
// The login prompt that an upload pass asks for when the current player's password is
// missing or refused: the name is filled in, and after a good login the waiting games go
// at once. Held by the start-up control, so its prompt is answered on every screen; the
// reply is the application's, like every login's (LoginFlow).
#include "accounts/LoginFlow.h"
#include "core/App.h"

namespace zubrel {

class LostPasswordLogin {
  public:
    // owner: the control that holds it.
    LostPasswordLogin(App& app, const Control& owner);
    // Opens the prompt when a pass asked for it; every frame.
    void step();

  private:
    App& app_;
    LoginFlow flow_;
};

}  // namespace zubrel

#pragma once
// The sign that a list request has been waiting for the service for a while.
#include "core/App.h"

namespace zubrel {

// Drawn in the middle of the screen only while Waiting is 2.
class WaitingSign final : public Control {
  public:
    explicit WaitingSign(App& app);
    void onCreate() override { onStep(); }
    void onStep() override { visible = app_.shell.Waiting == 2; }

  private:
    App& app_;
};

// A list request was sent: Waiting 1, and header's timer shows the sign after
// WaitingTime frames unless the reply came first.
void script_WaitingStart(App& app, Control& header, int timer);
// The header's timer ran out.
void script_WaitingTimer(App& app);
// The reply arrived or the screen is left.
inline void script_WaitingDone(App& app) {
    app.shell.Waiting = 0;
}

}  // namespace zubrel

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

// The state it shows is kept by the list requests (net::startWaiting and its kin).

}  // namespace zubrel

#pragma once
// A switch of player while a tournament game is being played would give that game to the
// other player, whose upload the tournament refuses: the switch asks first.
#include <functional>

#include "core/App.h"

namespace zubrel {

class PlayerSwitchGuard final : public Control {
  public:
    explicit PlayerSwitchGuard(App& app);
    // Runs the switch at once when no tournament game is being played; otherwise asks
    // "Quit tournament game?" and runs it on Yes. The switch itself quits the game.
    void request(std::function<void()> doSwitch);

  private:
    void answered(const DialogAnswer& answer);
    App& app_;
    int question_ = -1;
    std::function<void()> pending_;
};

}  // namespace zubrel

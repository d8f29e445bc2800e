#pragma once
// A control of the game screen: it reads and changes the application state.
#include <string>

#include "core/App.h"
#include "game/GameLook.h"

namespace zubrel {

class GameControl : public Control {
  public:
    GameControl(std::string name, App& app) : Control(std::move(name)), app_(app) {}

  protected:
    // Takes over position, picture and opacity; the animation restarts only on a new strip.
    void apply(const Look& look) {
        x = look.x;
        y = look.y;
        setSprite(look.sprite);
        alpha = look.alpha;
    }
    App& app_;
};

}  // namespace zubrel

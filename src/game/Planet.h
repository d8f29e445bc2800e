#pragma once
#include "game/GameControl.h"

namespace zubrel {

// One of the planets behind the table; seen only in the planet theme.
class Planet final : public GameControl {
  public:
    explicit Planet(App& app);
    void onDraw(Canvas& canvas) override;
};

}  // namespace zubrel

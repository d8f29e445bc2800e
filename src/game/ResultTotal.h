#pragma once
#include "game/GameControl.h"

namespace zubrel {

// The game's total ("Result") on its background.
class ResultTotal final : public GameControl {
  public:
    explicit ResultTotal(App& app);
    void onDraw(Canvas& canvas) override;
};

}  // namespace zubrel

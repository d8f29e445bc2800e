#pragma once
#include "game/GameControl.h"

namespace zubrel {

// The icon in the table's corner: a die that spins once the game has begun, or the star
// of a tournament game.
class CornerIcon final : public GameControl {
  public:
    explicit CornerIcon(App& app);
    void onCreate() override { onStep(); }
    void onStep() override;
};

}  // namespace zubrel

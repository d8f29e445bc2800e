#pragma once
#include "game/GameControl.h"

namespace zubrel {

// The band behind the column heads: short for one column, long for four.
class TableIconHor1 final : public GameControl {
  public:
    explicit TableIconHor1(App& app);
    void onCreate() override { onStep(); }
    void onStep() override;
};

}  // namespace zubrel

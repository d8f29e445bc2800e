#pragma once
// The hint: the control under the dice (and the key H) shows the best play of this moment,
// the dice to keep outlined or the cell to enter or announce ringed, with the expected
// final total of that choice and of the next best. Before the first hint of a game the
// player is told that a game with hints stays on the device.
#include <optional>

#include "game/GameControl.h"
#include "strategy/Strategy.h"

namespace zubrel {

class GameHint final : public GameControl {
  public:
    explicit GameHint(App& app);
    bool onForesee() override;
    void onStep() override;
    bool onRelease(float px, float py) override;
    bool onKey(int code) override;
    void onDraw(Canvas& canvas) override;

  private:
    void ask();
    void answered(const DialogAnswer& answer);
    void show();
    void clear();
    int question_ = -1;
    bool waiting_ = false;  // asked for while the engine still loads
    struct Shown {
        strategy::Position at;
        strategy::Action best;
        std::optional<strategy::Action> next;
    };
    std::optional<Shown> shown_;
};

}  // namespace zubrel

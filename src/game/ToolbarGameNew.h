#pragma once
#include "game/GameControl.h"

namespace zubrel {

// A new-game control of type 1 or 4, in both sets (ToolbarGameNewN1, ToolbarGameNewN4 on
// the toolbar strip; ToolbarGameNewType1, ToolbarGameNewType4 under the roll button).
class ToolbarGameNew final : public GameControl {
  public:
    struct Instance {
        const char* name;
        int type;
        bool onToolbar;
        int slot;
    };
    static const Instance kInstances[4];

    ToolbarGameNew(App& app, const Instance& instance);
    void onCreate() override { onStep(); }
    void onStep() override;
    bool onRelease(float, float) override;

  private:
    Instance inst_;
};

}  // namespace zubrel

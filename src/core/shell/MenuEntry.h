#pragma once
// One entry of the sliding menu: it rides on the panel and leads off the game screen.
#include "core/App.h"

namespace zubrel {

class MenuEntry final : public Control {
  public:
    enum class Kind { Results, Messages, Settings, Help, Duel, Exit };
    struct Instance {
        const char* name;
        Kind kind;
        int offset;  // below the panel's position
        const char* en;
        const char* sl;
    };
    static const Instance kInstances[6];

    MenuEntry(App& app, const Instance& instance);
    void onCreate() override { place(); }
    void onStep() override;
    bool onForesee() override;
    void onDraw(Canvas& canvas) override;
    bool onRelease(float, float) override;

  private:
    void place();
    // Leaves for room when it exists; the menu closes after this frame's taps, as it does
    // on a tap on the backdrop.
    bool leaveFor(const char* room);

    App& app_;
    Instance inst_;
    bool closeAfterTaps_ = false;
};

}  // namespace zubrel

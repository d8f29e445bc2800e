#pragma once
// The toolbar's own way to the messages, settings and help screens, without the menu.
#include "core/App.h"

namespace zubrel {

class ToolbarShortcut final : public Control {
  public:
    enum class Kind { Messages, Settings, Help };
    struct Instance {
        const char* name;
        Kind kind;
        float x;
    };
    static const Instance kInstances[3];

    ToolbarShortcut(App& app, const Instance& instance);
    void onStep() override;
    bool onForesee() override {
        onStep();  // only what it shows
        return true;
    }
    bool onRelease(float, float) override;

  private:
    App& app_;
    Instance inst_;
};

}  // namespace zubrel

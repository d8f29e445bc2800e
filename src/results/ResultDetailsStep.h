#pragma once
// The details screen's stepping controls (first, previous, next, last record of the list
// shown) and its way back to the list.
#include "core/App.h"

namespace zubrel {

class ResultDetailsStep final : public Control {
  public:
    enum class Kind { First, Prev, Next, Last, Cancel };
    struct Instance {
        const char* name;
        Kind kind;
        const char* sprite;
    };
    static const Instance kInstances[5];

    ResultDetailsStep(App& app, const Instance& instance, float x, float y, float w, float h);
    void onCreate() override { onStep(); }
    void onStep() override { frame = enabled() ? 0 : 1; }
    bool onRelease(float, float) override;
    bool enabled() const;

  private:
    App& app_;
    Instance inst_;
};

}  // namespace zubrel

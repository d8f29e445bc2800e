#pragma once
// The rank screen's toolbar: the two game types and the way back.
#include "core/App.h"

namespace zubrel {

class RankToolbarButton : public Control {
  public:
    enum class Kind { GameType1, GameType4, Cancel };
    struct Instance {
        const char* name;
        Kind kind;
        float x, y, w, h;
        const char* sprite;
        const char* label;
    };
    static const Instance kInstances[3];

    RankToolbarButton(App& app, const Instance& instance);
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    bool onRelease(float px, float py) override;

  private:
    App& app_;
    const Instance& inst_;
};

}  // namespace zubrel

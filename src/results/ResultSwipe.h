#pragma once
// The drag of the results list: a press on the list starts it, the pointer's way down or
// up scrolls the rows, the release ends it.
#include "core/App.h"

namespace zubrel {

class ResultSwipe final : public Control {
  public:
    explicit ResultSwipe(App& app);
    void onPress(float px, float py) override;
    void onRelease(float px, float py) override;
    void onPointerMove(float px, float py) override;

  private:
    // Scrolls by the pointer's way since it was last seen.
    void follow(float py);
    App& app_;
    bool dragging_ = false;
    float lastY_ = 0;
};

}  // namespace zubrel

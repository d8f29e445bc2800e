#pragma once
// The drag of the rank list: a press on the list starts it and closes the details panel,
// the pointer's way scrolls the rows, the release ends it.
#include "core/App.h"

namespace zubrel {

class RankSwipe final : public Control {
  public:
    explicit RankSwipe(App& app);
    void onPress(float px, float py) override;
    void onRelease(float px, float py) override;
    void onPointerMove(float px, float py) override;

  private:
    void follow(float py);
    App& app_;
    bool dragging_ = false;
    float lastY_ = 0;
};

}  // namespace zubrel

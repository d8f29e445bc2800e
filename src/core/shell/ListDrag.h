#pragma once
// The drag of a scrolling list: a press below the list's top starts it, every move of the
// pointer scrolls by its way since it was last seen, the release ends it. It covers the
// whole screen, so a drag that ends over a toolbar still ends.
#include <functional>

#include "core/App.h"

namespace zubrel {

class ListDrag final : public Control {
  public:
    struct Spec {
        const char* name;
        int depth;
        float top;                    // presses above this start no drag
        std::function<void()> start;  // may be empty
        std::function<void(float dy)> move;
    };
    explicit ListDrag(Spec spec);
    bool onPress(float px, float py) override;
    bool onRelease(float px, float py) override;
    void onPointerMove(float px, float py) override;

  private:
    void follow(float py);
    Spec spec_;
    bool dragging_ = false;
    float lastY_ = 0;
};

}  // namespace zubrel

#include "core/shell/ListDrag.h"

namespace zubrel {

ListDrag::ListDrag(Spec spec) : Control(spec.name), spec_(std::move(spec)) {
    width = kScreenW;
    height = kScreenH;
    depth = spec_.depth;
}

void ListDrag::onPress(float, float py) {
    if (py < spec_.top) return;
    dragging_ = true;
    lastY_ = py;
    if (spec_.start) spec_.start();
}

void ListDrag::onRelease(float, float py) {
    if (dragging_) follow(py);
    dragging_ = false;
}

void ListDrag::onPointerMove(float, float py) {
    if (dragging_) follow(py);
}

void ListDrag::follow(float py) {
    spec_.move(py - lastY_);
    lastY_ = py;
}

}  // namespace zubrel

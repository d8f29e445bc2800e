#include "core/shell/ListDrag.h"

namespace zubrel {

ListDrag::ListDrag(Spec spec) : Control(spec.name), spec_(std::move(spec)) {
    width = kScreenW;
    height = kScreenH;
    depth = spec_.depth;
}

bool ListDrag::onPress(float, float py) {
    if (py < spec_.top) return false;
    dragging_ = true;
    lastY_ = py;
    if (spec_.start) spec_.start();
    return false;
}

bool ListDrag::onRelease(float, float py) {
    if (dragging_) follow(py);
    dragging_ = false;
    return false;
}

void ListDrag::onPointerMove(float, float py) {
    if (dragging_) follow(py);
}

void ListDrag::follow(float py) {
    spec_.move(py - lastY_);
    lastY_ = py;
}

}  // namespace zubrel

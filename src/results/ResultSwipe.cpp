#include "results/ResultSwipe.h"

#include "results/ResultTable.h"
#include "results/ResultsLayout.h"
#include "results/ResultsList.h"

namespace zubrel {

ResultSwipe::ResultSwipe(App& app) : Control("ResultSwipe"), app_(app) {
    x = 0;
    // The whole screen, so a drag that ends over the toolbar still ends.
    y = 0;
    width = kScreenW;
    height = kScreenH;
    depth = results::kDepthSwipe;
}

void ResultSwipe::onPress(float, float py) {
    if (py < results::kSwipeTop) return;
    dragging_ = true;
    lastY_ = py;
}

void ResultSwipe::onRelease(float, float py) {
    if (dragging_) follow(py);
    dragging_ = false;
}

// The rows follow the finger while it moves, not only when it lifts.
void ResultSwipe::onPointerMove(float, float py) {
    if (dragging_) follow(py);
}

void ResultSwipe::follow(float py) {
    if (resultsShownCount(app_) > app_.results.ResultResTableCount) {
        script_ResultTableObjectsMove(app_, 0, py - lastY_);
    }
    lastY_ = py;
}

}  // namespace zubrel

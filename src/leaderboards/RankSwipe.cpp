#include "leaderboards/RankSwipe.h"

#include "leaderboards/RankDetails.h"
#include "leaderboards/RankLayout.h"
#include "leaderboards/RankLoad.h"

namespace zubrel {

RankSwipe::RankSwipe(App& app) : Control("RankSwipe"), app_(app) {
    // The whole screen, so a drag that ends over the toolbar still ends.
    width = kScreenW;
    height = kScreenH;
    depth = rank::kDepthSwipe;
}

void RankSwipe::onPress(float, float py) {
    if (py < rank::kSwipeTop) return;
    dragging_ = true;
    lastY_ = py;
    if (app_.boards.RankDetailsShow >= 0) script_RankDetailsClose(app_);
}

void RankSwipe::onRelease(float, float py) {
    if (dragging_) follow(py);
    dragging_ = false;
}

void RankSwipe::onPointerMove(float, float py) {
    if (dragging_) follow(py);
}

void RankSwipe::follow(float py) {
    script_RankTableObjectsMove(app_, py - lastY_);
    lastY_ = py;
}

}  // namespace zubrel

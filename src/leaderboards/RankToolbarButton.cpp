#include "leaderboards/RankToolbarButton.h"

#include "core/Rooms.h"
#include "leaderboards/RankDetails.h"
#include "leaderboards/RankLayout.h"
#include "leaderboards/RankLoad.h"

namespace zubrel {
namespace {

constexpr Color kNavyInk{40, 60, 120}, kWhite{255, 255, 255};
constexpr int kNormal = 0, kSelected = 1;

}  // namespace

using K = RankToolbarButton::Kind;
const RankToolbarButton::Instance RankToolbarButton::kInstances[3] = {
    {"ToolbarRankCancel", K::Cancel, header::kBackX, header::kBackY, header::kBackSize,
     header::kBackSize, "spr_ResultsCancel", nullptr},
    {"ToolbarRankGameType1", K::GameType1, 528, 10, 84, 76, "spr_ResultsButton84", "1"},
    {"ToolbarRankGameType4", K::GameType4, 620, 10, 84, 76, "spr_ResultsButton84", "4"},
};

RankToolbarButton::RankToolbarButton(App& app, const Instance& instance)
    : Control(instance.name), app_(app), inst_(instance) {
    x = inst_.x;
    y = inst_.y;
    width = inst_.w;
    height = inst_.h;
    sprite = inst_.sprite;
    depth = rank::kDepthToolbar;
}

void RankToolbarButton::onStep() {
    const int type = app_.boards.GameTypeForRank;
    const bool selected =
        (inst_.kind == K::GameType1 && type == 1) || (inst_.kind == K::GameType4 && type == 4);
    frame = selected ? kSelected : kNormal;
}

void RankToolbarButton::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    if (!inst_.label) return;
    TextStyle s;
    s.font = Font::Title;
    s.align = HAlign::Center;
    s.vcenter = true;
    s.color = frame == kSelected ? kWhite : kNavyInk;
    canvas.drawText(inst_.label, x + width / 2, y + (height - 8) / 2, s);
}

bool RankToolbarButton::onRelease(float, float) {
    BoardsState& b = app_.boards;
    switch (inst_.kind) {
        case K::Cancel:
            leaderboards::closeRankDetails(app_);
            app_.shell.Waiting = 0;
            app_.engine.gotoRoom(rooms::results);
            return false;
        case K::GameType1:
        case K::GameType4:
            b.GameTypeForRank = inst_.kind == K::GameType1 ? 1 : 4;
            leaderboards::closeRankDetails(app_);
            leaderboards::requestRanks(app_, b.GameTypeForRank);
            return false;
    }
    return false;
}

}  // namespace zubrel

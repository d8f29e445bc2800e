#include "leaderboards/RankTableItem.h"

#include <algorithm>

#include "accounts/PlayerLevel.h"
#include "core/shell/Text.h"
#include "leaderboards/RankDetails.h"
#include "leaderboards/RankLoad.h"

namespace zubrel {
namespace {

constexpr Color kBlack{0, 0, 0}, kWhite{255, 255, 255}, kOrange{255, 160, 64};
// Last month's figures stay quieter than this month's, yet read at 4.5:1: the place a dark
// grey on its white disc, the result a light grey straight on the row's dark band.
constexpr Color kLastPlace{92, 98, 112}, kLastResult{200, 204, 214};
constexpr float kListTop = 294;

ListRowItem::Cell cellOf(RankTableItem::Kind kind) {
    using K = RankTableItem::Kind;
    using C = ListRowItem::Cell;
    switch (kind) {
        case K::Background:
            return C::Band;
        case K::Place:
            return C::Place;
        case K::Name:
            return C::Name;
        case K::Level:
            return C::Level;
        case K::LevelNumber:
            return C::LevelNumber;
        case K::Details:
            return C::Details;
        default:
            return C::Own;
    }
}

}  // namespace

using K = RankTableItem::Kind;
const RankTableItem::Instance RankTableItem::kInstances[9] = {
    {"RankTableResultOne", K::Background, 16, 0, 688, 57},
    {"RankTablePlace", K::Place, 50, 0, 0, 0},
    {"RankTableName", K::Name, 92, 0, listrow::kNameW, 0},
    {"RankTablePlayerLevel", K::Level, 310, 0, 0, 0},
    {"RankTablePlayerLevelNumber", K::LevelNumber, 328, 0, 0, 0},
    {"RankTableResult", K::Result, 412, 0, 0, 0},
    {"RankTableDetails", K::Details, 504, -22, 44, 44},
    {"RankTableLMPlace", K::LastMonthPlace, 566, 0, 0, 0},
    {"RankTableLMResult", K::LastMonthResult, 642, 0, 0, 0},
};

RankTableItem::RankTableItem(App& app, const Instance& instance, int row)
    : ListRowItem(instance.name, cellOf(instance.kind), instance.x, instance.w, instance.h, row),
      app_(app),
      inst_(instance) {}

void RankTableItem::onDraw(Canvas& canvas) {
    const RankRecord& r = rankRecord(app_, index);
    const int group = accounts::levelColorIndex(app_, r.DBRankPlayerLevel);
    switch (inst_.kind) {
        case K::Background:
        case K::Details:
            drawSelf(canvas);
            return;
        case K::Place:
            drawPlace(canvas, index + 1, kBlack);
            return;
        case K::Name:
            drawName(canvas, r.DBRankName,
                     r.DBRankPlayerZPN == app_.player.PlayerZPN ? kOrange : kWhite);
            return;
        case K::Level:
            drawLevel(canvas, group);
            return;
        case K::LevelNumber:
            drawLevelNumber(canvas, r.DBRankPlayerLevel,
                            accounts::levelColor(app_, r.DBRankPlayerLevel));
            return;
        case K::Result:
            canvas.drawText(std::to_string(r.DBRankPSUM), x, y,
                            lineStyle(Font::Table, kBlack, HAlign::Center));
            return;
        case K::LastMonthPlace:
            if (r.DBRankNMPlace > 0) drawPlace(canvas, r.DBRankNMPlace, kLastPlace);
            return;
        case K::LastMonthResult:
            if (r.DBRankNMMResult != 0) {
                canvas.drawText(std::to_string(r.DBRankNMMResult), x, y,
                                lineStyle(Font::Table, kLastResult, HAlign::Center));
            }
            return;
    }
}

bool RankTableItem::onRelease(float, float py) {
    if (inst_.kind != K::Details || py <= kListTop) return false;
    leaderboards::showRankDetails(app_, index, py);
    return false;
}

}  // namespace zubrel

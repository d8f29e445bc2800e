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
constexpr float kNameMargin = 56;
constexpr float kPlaceSize = 46, kLevelSize = 36;
constexpr float kListTop = 294;

// A place as a medal (1 to 3) or the plain disc with the number.
void drawPlace(Canvas& canvas, int place, float x, float y, Color ink) {
    const float half = kPlaceSize / 2;
    canvas.drawSprite("spr_ResultPlace", place <= 3 ? place - 1 : 3, x - half, y - half);
    if (place > 3) {
        canvas.drawText(std::to_string(place), x, y, placeStyle(place, ink, kPlaceSize));
    }
}

}  // namespace

using K = RankTableItem::Kind;
const RankTableItem::Instance RankTableItem::kInstances[9] = {
    {"RankTableResultOne", K::Background, 16, 0, 688, 57},
    {"RankTablePlace", K::Place, 50, 0, 0, 0},
    {"RankTableName", K::Name, 92, 0, 274, 0},
    {"RankTablePlayerLevel", K::Level, 310, 0, 0, 0},
    {"RankTablePlayerLevelNumber", K::LevelNumber, 328, 0, 0, 0},
    {"RankTableResult", K::Result, 412, 0, 0, 0},
    {"RankTableDetails", K::Details, 504, -22, 44, 44},
    {"RankTableLMPlace", K::LastMonthPlace, 566, 0, 0, 0},
    {"RankTableLMResult", K::LastMonthResult, 642, 0, 0, 0},
};

RankTableItem::RankTableItem(App& app, const Instance& instance, int row)
    : Control(instance.name), app_(app), inst_(instance) {
    index = row;
    x = inst_.x;
    width = inst_.w;
    height = inst_.h;
    depth = 60;
    if (inst_.kind == K::Background) sprite = "spr_ResultRow";
    if (inst_.kind == K::Details) sprite = "spr_ResultDetails";
}

void RankTableItem::onDraw(Canvas& canvas) {
    const RankRecord& r = rankRecord(app_, index);
    const int group = script_PlayerLevelColorIndex(app_, r.DBRankPlayerLevel);
    switch (inst_.kind) {
        case K::Background:
        case K::Details:
            drawSelf(canvas);
            return;
        case K::Place:
            drawPlace(canvas, index + 1, x, y, kBlack);
            return;
        case K::Name: {
            const bool mine = r.DBRankPlayerZPN == app_.player.PlayerZPN;
            TextStyle s = lineStyle(Font::Table, mine ? kOrange : kWhite, HAlign::Left);
            s.maxWidth = inst_.w - kNameMargin;
            s.maxLines = 2;  // a long name takes a second line of the row
            canvas.drawText(r.DBRankName, x, y, s);
            return;
        }
        case K::Level:
            canvas.drawSprite("spr_ResultLevel", group, x, y - kLevelSize / 2);
            return;
        case K::LevelNumber:
            if (r.DBRankPlayerLevel <= 0) return;
            canvas.drawText(std::to_string(r.DBRankPlayerLevel), x, y,
                            levelStyle(script_PlayerLevelColor(app_, r.DBRankPlayerLevel)));
            return;
        case K::Result:
            canvas.drawText(std::to_string(r.DBRankPSUM), x, y,
                            lineStyle(Font::Table, kBlack, HAlign::Center));
            return;
        case K::LastMonthPlace:
            if (r.DBRankNMPlace > 0) drawPlace(canvas, r.DBRankNMPlace, x, y, kLastPlace);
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
    script_RankDetailsShow(app_, index, py);
    return false;
}

}  // namespace zubrel

#include "results/ResultTableItem.h"

#include <algorithm>

#include "core/shell/Text.h"
#include "results/ResultTable.h"
#include "results/ResultsList.h"

namespace zubrel {
namespace {

constexpr Color kBlack{0, 0, 0}, kWhite{255, 255, 255}, kOrange{255, 160, 64};
constexpr Color kSilver{192, 192, 192};
// A name may run up to the level badge: the control's width less this.
constexpr float kNameMargin = 56;
constexpr float kPlaceSize = 46, kLevelSize = 36;
constexpr float kDateW = 104;
// A long name takes a second line of the row rather than a size too small to read.
constexpr int kNameLines = 2;

}  // namespace

const ResultTableItem::Instance ResultTableItem::kInstances[8] = {
    {"ResultTableResultOne", Kind::Background, 16, 0, 688, 57},
    {"ResultTablePlace", Kind::Place, 50, 0, 0, 0},
    {"ResultTableName", Kind::Name, 92, 0, 274, 0},
    {"ResultTablePlayerLevel", Kind::Level, 310, 0, 0, 0},
    {"ResultTablePlayerLevelNumber", Kind::LevelNumber, 328, 0, 0, 0},
    {"ResultTableResult", Kind::Result, 414, 0, 0, 0},
    {"ResultTableDate", Kind::Date, 554, 0, 0, 0},
    {"ResultTableDetails", Kind::Details, 664, -22, 44, 44},
};

ResultTableItem::ResultTableItem(App& app, const Instance& instance, int tableMode, int row)
    : Control(instance.name), app_(app), inst_(instance), tableMode_(tableMode) {
    index = row;
    x = inst_.x;
    width = inst_.w;
    height = inst_.h;
    depth = 60;
    if (inst_.kind == Kind::Background) sprite = "spr_ResultRow";
    if (inst_.kind == Kind::Details) sprite = "spr_ResultDetails";
}

void ResultTableItem::onDraw(Canvas& canvas) {
    const ResultRecord& r = resultsShownRecord(app_, index);
    const bool online = app_.results.ResultOnline == 1;
    const bool dated = r.SavedYear > 0;
    switch (inst_.kind) {
        case Kind::Background:
            drawSelf(canvas);
            return;
        case Kind::Place: {
            const std::string strip =
                tableMode_ == 1 ? "spr_TournamentResultPlace" : "spr_ResultPlace";
            const float half = kPlaceSize / 2;
            canvas.drawSprite(strip, std::min(index, 3), x - half, y - half);
            if (index < 3) return;
            const int place = index + 1;
            canvas.drawText(std::to_string(place), x, y, placeStyle(place, kBlack, kPlaceSize));
            return;
        }
        case Kind::Name: {
            TextStyle s =
                lineStyle(Font::Table, resultsIsMine(app_, r) ? kOrange : kWhite, HAlign::Left);
            s.maxWidth = inst_.w - kNameMargin;
            s.maxLines = kNameLines;
            canvas.drawText(r.SavedName, x, y, s);
            return;
        }
        case Kind::Level: {
            const int group =
                std::min(r.SavedPlayerLevel / 10, app_.shell.ColorPlayerLevelCount - 1);
            canvas.drawSprite("spr_ResultLevel", online ? std::max(group, 0) : 0, x,
                              y - kLevelSize / 2);
            return;
        }
        case Kind::LevelNumber: {
            if (!online || r.SavedPlayerLevel <= 0) return;
            const int group =
                std::min(r.SavedPlayerLevel / 10, app_.shell.ColorPlayerLevelCount - 1);
            const Color c = app_.shell.ColorPlayerLevel[static_cast<std::size_t>(group)];
            canvas.drawText(std::to_string(r.SavedPlayerLevel), x, y, levelStyle(c));
            return;
        }
        case Kind::Result:
            if (dated) {
                canvas.drawText(std::to_string(r.SavedResult), x, y,
                                lineStyle(Font::Table, kBlack, HAlign::Center));
            }
            return;
        case Kind::Date:
            if (dated) {
                TextStyle s = lineStyle(Font::Date, kSilver, HAlign::Left);
                s.maxWidth = kDateW;  // clear of the details icon
                canvas.drawText(resultsDate(r), x, y, s);
            }
            return;
        case Kind::Details:
            if (dated) drawSelf(canvas);
            return;
    }
}

bool ResultTableItem::onRelease(float, float py) {
    if (inst_.kind != Kind::Details) return false;
    script_ResultTableOpen(app_, tableMode_, index, py);
    return false;
}

}  // namespace zubrel

#include "results/ResultTableItem.h"

#include <algorithm>

#include "core/shell/Text.h"
#include "results/ResultTable.h"
#include "results/ResultsList.h"

namespace zubrel {
namespace {

constexpr Color kBlack{0, 0, 0}, kWhite{255, 255, 255}, kOrange{255, 160, 64};
constexpr Color kSilver{192, 192, 192};
constexpr float kDateW = 104;

}  // namespace

const ResultTableItem::Instance ResultTableItem::kInstances[8] = {
    {"ResultTableResultOne", Kind::Background, 16, 0, 688, 57},
    {"ResultTablePlace", Kind::Place, 50, 0, 0, 0},
    {"ResultTableName", Kind::Name, 92, 0, listrow::kNameW, 0},
    {"ResultTablePlayerLevel", Kind::Level, 310, 0, 0, 0},
    {"ResultTablePlayerLevelNumber", Kind::LevelNumber, 328, 0, 0, 0},
    {"ResultTableResult", Kind::Result, 414, 0, 0, 0},
    {"ResultTableDate", Kind::Date, 554, 0, 0, 0},
    {"ResultTableDetails", Kind::Details, 664, -22, 44, 44},
};

ListRowItem::Cell ResultTableItem::cellOf(Kind kind) {
    switch (kind) {
        case Kind::Background:
            return Cell::Band;
        case Kind::Place:
            return Cell::Place;
        case Kind::Name:
            return Cell::Name;
        case Kind::Level:
            return Cell::Level;
        case Kind::LevelNumber:
            return Cell::LevelNumber;
        case Kind::Details:
            return Cell::Details;
        case Kind::Result:
        case Kind::Date:
            break;
    }
    return Cell::Own;
}

ResultTableItem::ResultTableItem(App& app, const Instance& instance, int tableMode, int row)
    : ListRowItem(instance.name, cellOf(instance.kind), instance.x, instance.w, instance.h, row),
      app_(app),
      inst_(instance),
      tableMode_(tableMode) {}

void ResultTableItem::onDraw(Canvas& canvas) {
    const ResultRecord& r = resultsShownRecord(app_, index);
    const bool online = app_.results.ResultOnline == 1;
    const bool dated = r.SavedYear > 0;
    switch (inst_.kind) {
        case Kind::Background:
            drawSelf(canvas);
            return;
        case Kind::Place:
            drawPlace(canvas, index + 1, kBlack,
                      tableMode_ == 1 ? "spr_TournamentResultPlace" : "spr_ResultPlace");
            return;
        case Kind::Name:
            drawName(canvas, r.SavedName, resultsIsMine(app_, r) ? kOrange : kWhite);
            return;
        case Kind::Level: {
            const int group =
                std::min(r.SavedPlayerLevel / 10, app_.shell.ColorPlayerLevelCount - 1);
            drawLevel(canvas, online ? group : 0);
            return;
        }
        case Kind::LevelNumber: {
            if (!online || r.SavedPlayerLevel <= 0) return;
            const int group =
                std::min(r.SavedPlayerLevel / 10, app_.shell.ColorPlayerLevelCount - 1);
            drawLevelNumber(canvas, r.SavedPlayerLevel,
                            app_.shell.ColorPlayerLevel[static_cast<std::size_t>(group)]);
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
    results::openRow(app_, tableMode_, index, py);
    return false;
}

}  // namespace zubrel

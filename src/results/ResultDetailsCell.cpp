#include "results/ResultDetailsCell.h"

#include <cstdio>

#include "results/DetailsLayout.h"
#include "results/ResultsList.h"

namespace zubrel {

std::string resultDetailsCellName(int column, int row) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "Button_RD_%d_%02d", column, row);
    return buf;
}

bool resultDetailsSumRow(int row) {
    return row == 6 || row == 9 || row == 15 || row == 16;
}

std::string resultDetailsCellText(int value, int row) {
    // every code of an empty cell lies below -200
    if (value < -200) return "";
    if (value == 0) return resultDetailsSumRow(row) ? "0" : "X";
    return std::to_string(value);
}

ResultDetailsCell::ResultDetailsCell(App& app, int column, int row)
    : Control(resultDetailsCellName(column, row)), app_(app), column_(column), row_(row) {
    sprite = "spr_ButtonRD";
    width = details::kCellW;
    height = details::kCellH;
    y = details::cellY(row);
    depth = details::kDepthItems;
}

void ResultDetailsCell::onDraw(Canvas& canvas) {
    results::drawDetailsCell(app_, canvas, *this, column_, row_);
}

void results::drawDetailsCell(const App& app, Canvas& canvas, const Control& cell, int column,
                              int row) {
    const ResultRecord& r = resultsShownRecord(app, app.results.ResultDetailsShow);
    const int value = r.SavedMainTable[static_cast<std::size_t>(column * 17 + row)];
    canvas.drawSprite(cell.sprite, resultDetailsSumRow(row) ? 1 : 0, cell.x, cell.y);
    const std::string t = resultDetailsCellText(value, row);
    if (t.empty()) return;
    TextStyle s;
    s.font = Font::Table;
    s.color = {0, 0, 0};
    s.align = HAlign::Center;
    s.vcenter = true;
    canvas.drawText(t, cell.x + details::kCellW / 2, cell.y + details::kCellH / 2, s);
}

}  // namespace zubrel

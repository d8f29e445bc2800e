#include "game/TableButton.h"

#include <cstdint>

#include "art/GameArt.h"

#include "game/GameLayout.h"
#include "game/GameNames.h"
#include "game/ScorePreview.h"
#include "game/Table.h"
#include "game/Turn.h"

namespace zubrel {

TableButton::TableButton(App& app, int column, int row)
    : GameControl(cellName(column, row), app), column_(column), row_(row) {
    depth = layout::kDepthTable;
    still = true;
    if (isSumRow(row)) width = height = 0;
}

void TableButton::onStep() {
    const Look look = game::cellLook(app_, column_, row_);
    apply(look);
    frame = static_cast<float>(look.frame);
    text_ = look.text;
    const auto preview = game::scorePreview(app_, column_, row_);
    preview_ = preview ? std::to_string(*preview) : "";
    // The faint score takes the place of the cell's "+".
    if (preview) {
        setSprite(look.sprite == "spr_ButtonMainTableM" ? "spr_ButtonMainTableMP"
                                                        : "spr_ButtonMainTableP");
    }
}

void TableButton::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    if (text_.empty() && preview_.empty()) return;
    TextStyle style;
    style.font = Font::Table;
    style.align = HAlign::Center;
    style.vcenter = true;
    style.maxWidth = layout::kCellW - 6;
    if (!text_.empty()) {
        canvas.drawText(text_, x + layout::kCellW / 2, y + layout::kCellH / 2, style);
        return;
    }
    // Smaller, of regular weight and in the sheet's ink: plainly no entry, yet it reads.
    const art::Rgb ink = art::previewInk(app_.settings.SettingsLayoutTheme);
    style.font = Font::Small;
    style.color = {static_cast<std::uint8_t>(ink.r * 255), static_cast<std::uint8_t>(ink.g * 255),
                   static_cast<std::uint8_t>(ink.b * 255)};
    canvas.drawText(preview_, x + layout::kCellW / 2, y + layout::kCellH / 2, style);
}

bool TableButton::onRelease(float, float) {
    if (isSumRow(row_)) return false;
    game::tapCell(app_, column_, row_);
    return true;
}

void TableButton::onTimer(int timer) {
    // An undo or a new game in the two frames since the last entry keeps the game open.
    if (timer == kTimerGameEnd && game::isComplete(app_)) game::openSaveDialog(app_);
}

}  // namespace zubrel

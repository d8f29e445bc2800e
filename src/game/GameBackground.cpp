#include "game/GameBackground.h"

#include <cmath>

#include "core/shell/Text.h"
#include "game/GameLayout.h"
#include "game/GameLook.h"
#include "game/GameText.h"

namespace zubrel {
namespace {

struct Instance {
    const char* name;
    const char* sprite;
    int depth;
};

constexpr Instance kInstances[] = {
    {"BackgroundScreen", "spr_BackgroundScreen", layout::kDepthScreen},
    {"BackgroundDice", "spr_BackgroundDice", layout::kDepthPaper},
    {"BackgroundResult", "spr_BackgroundResult", layout::kDepthResultBack},
    {"BackgroundPaper1", "spr_BackgroundPaper1", layout::kDepthPaper},
    {"BackgroundPaper4", "spr_BackgroundPaper4", layout::kDepthPaper},
    {"BackgroundTable1", "spr_BackgroundTable1", layout::kDepthTableBack},
    {"BackgroundTable4", "spr_BackgroundTable4", layout::kDepthTableBack},
};

}  // namespace

GameBackground::GameBackground(App& app, Kind kind)
    : GameControl(kInstances[kind].name, app), kind_(kind) {
    sprite = kInstances[kind].sprite;
    depth = kInstances[kind].depth;
    still = true;
    width = height = 0;  // takes no taps
}

void GameBackground::onStep() {
    frame = static_cast<float>(app_.settings.SettingsLayoutTheme);
    alpha = 1;
    y = layout::kBackY;
    switch (kind_) {
        case Screen:
            x = y = 0;
            break;
        case Dice:
            x = layout::diceColumnX(app_);
            break;
        case ResultBack:
            x = layout::diceColumnX(app_);
            y = layout::resultBgY(app_);
            if (layout::planet(app_)) alpha = kPlanetResultBackAlpha;
            break;
        case Paper1:
            x = layout::paper1X(app_);
            if (!layout::right(app_)) frame += kThemes;
            break;
        case Paper4:
            x = layout::paper4X(app_);
            if (!layout::right(app_)) frame += kThemes;  // the sheet that fits the screen
            break;
        case Table1:
            x = layout::table1X(app_);
            y = layout::kTableBackY;
            break;
        case Table4:
            x = layout::table4X(app_);
            y = layout::kTableBackY;
            break;
    }
}

void GameBackground::onDraw(Canvas& canvas) {
    // The one-column pieces lie under the four-column ones in a type 4 game.
    const bool one = kind_ == Paper1 || kind_ == Table1;
    if (one && layout::four(app_)) return;
    drawSelf(canvas);
    if (kind_ == Table1 || kind_ == Table4) drawRowNames(canvas);
}

namespace {

float rowNamesSize(const Canvas& canvas, const TextStyle& style) {
    float size = 0;
    for (int r = 0; r < 17; ++r) {
        for (const std::string& name : {rowShortName(r, false), rowShortName(r, true)}) {
            const float s = sharedSize(canvas, style, {name.c_str()});
            if (s > 0 && (size == 0 || s < size)) size = s;
        }
    }
    return size;
}

}  // namespace

void GameBackground::drawRowNames(Canvas& canvas) const {
    const bool dark = app_.settings.SettingsLayoutTheme == 1;
    TextStyle style;
    style.font = Font::Small;
    style.align = HAlign::Center;
    style.vcenter = true;
    style.clearance = layout::kNameClearance;
    style.maxWidth = layout::kNameRight - layout::kNameLeft - 2 * layout::kNameClearance;
    style.color = dark ? Color{226, 232, 224} : Color{40, 48, 72};
    // every name at one size: the one at which the longest of either language fits
    style.maxSize = rowNamesSize(canvas, style);
    // Over the planets the sheet is translucent: a light plate under each name keeps it
    // readable wherever the field shows through. It fills the name's clearance, on the
    // whole pixels the name is drawn on, and no more: its edge is no mark beside the name.
    const bool planet = layout::planet(app_);
    const float middle = x + (layout::kNameLeft + layout::kNameRight) / 2;
    const float pad = layout::kNameClearance;
    for (int r = 0; r < 17; ++r) {
        const std::string name = rowShortName(app_, r);
        const float cy = layout::cellY(r) + layout::kCellH / 2;
        if (planet) {
            const TextBlock b = canvas.fitText(name, style);
            canvas.fillRect(std::round(middle - b.w / 2) - pad, std::round(cy - b.h / 2) - pad,
                            b.w + 2 * pad, b.h + 2 * pad, {255, 255, 255}, 0.7f);
        }
        canvas.drawText(name, middle, cy, style);
    }
}

}  // namespace zubrel

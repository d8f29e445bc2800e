#include "game/ResultTotal.h"

#include "game/GameLayout.h"

namespace zubrel {

ResultTotal::ResultTotal(App& app) : GameControl("Result", app) {
    depth = layout::kDepthResult;
    width = height = 0;
}

void ResultTotal::onDraw(Canvas& canvas) {
    x = layout::resultX(app_);
    y = layout::resultY(app_);
    TextStyle style;
    style.font = Font::Result;
    style.align = HAlign::Center;
    style.vcenter = true;
    style.maxWidth = layout::kDiceColumnW - 16;
    // Over the planets the total's plate is translucent and dark: the number is drawn whole
    // and light on it, so that it reads.
    if (layout::planet(app_)) style.color = {255, 255, 255};
    canvas.drawText(std::to_string(app_.game.Result), x, y, style);
}

}  // namespace zubrel

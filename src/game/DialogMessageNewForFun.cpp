#include "game/DialogMessageNewForFun.h"

#include "game/GameLayout.h"
#include "game/GameText.h"
#include "game/Turn.h"

namespace zubrel {
namespace {
// beside the tournament's button, on the dialog's right
constexpr float kX = 370, kY = 820, kW = 310, kH = 90;
}  // namespace

DialogMessageNewForFun::DialogMessageNewForFun(App& app)
    : GameControl("DialogMessageNewForFun", app) {
    depth = layout::kDepthDialog;
    width = kW;
    height = kH;
}

void DialogMessageNewForFun::onStep() {
    const bool open = app_.shell.DialogMessage == 1;
    visible = open;
    x = open ? kX : -1000;
    y = kY;
}

void DialogMessageNewForFun::onDraw(Canvas& canvas) {
    canvas.fillRect(x, y, kW, kH, Color{40, 120, 64});  // white reads on it at 5:1
    TextStyle style;
    style.font = Font::Dialog;
    style.color = Color{255, 255, 255};
    style.align = HAlign::Center;
    style.vcenter = true;
    style.maxWidth = kW - 20;
    canvas.drawText(justForFunLabel(app_), x + kW / 2, y + kH / 2, style);
}

bool DialogMessageNewForFun::onRelease(float, float) {
    if (app_.shell.DialogMessage != 1) return false;
    game::playJustForFun(app_);
    return true;
}

}  // namespace zubrel

#include "accounts/PlayerCaption.h"

#include "core/shell/Text.h"

namespace zubrel {

PlayerCaption::PlayerCaption(App& app, const WidgetSpec& spec, Line first, Line second)
    : Widget(app, spec), lines_{first, second} {
    style.font = Font::ToolbarSmall;
    style.color = {92, 98, 112};
    style.vcenter = true;
    style.maxWidth = spec.w;
}

void PlayerCaption::onDraw(Canvas& canvas) {
    for (const Line& l : lines_) canvas.drawText(tr(app_, l.en, l.sl), x, y + l.dy, style);
}

}  // namespace zubrel

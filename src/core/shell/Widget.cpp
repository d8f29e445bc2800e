#include "core/shell/Widget.h"

namespace zubrel {

Widget::Widget(App& app, const WidgetSpec& spec) : Control(spec.name), app_(app) {
    sprite = spec.sprite;
    x = spec.x;
    y = spec.y;
    width = spec.w;
    height = spec.h;
    depth = spec.depth;
}

void Widget::refresh() {
    if (shown) visible = shown();
    if (pictureFrame) frame = static_cast<float>(pictureFrame());
}

void Widget::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    if (!text) return;
    const std::string t = text();
    if (t.empty()) return;
    TextStyle st = style;
    if (textColor) st.color = textColor();
    canvas.drawText(t, x + textX, y + textY, st);
}

}  // namespace zubrel

#include "messages/NewsLines.h"

#include "core/shell/Text.h"
#include "messages/NewsLayout.h"

namespace zubrel {

NewsLines::NewsLines(App& app, const WidgetSpec& spec) : Widget(app, spec) {
    style.font = Font::Small;
    style.color = news::kInk;
    style.maxWidth = spec.w;
}

void NewsLines::onDraw(Canvas& canvas) {
    const MessagesState& m = app_.messages;
    if (m.MessagesCount <= 0 || m.MessageIndex < 0 || m.MessageIndex >= m.MessagesCount) return;
    for (const MessageLine& l : m.messages[static_cast<std::size_t>(m.MessageIndex)].lines) {
        const std::string t = tr(app_, l.MessageTextLineEN.c_str(), l.MessageTextLineSL.c_str());
        if (t.empty()) continue;
        canvas.drawText(t, x, y + static_cast<float>(l.MessageTextLinePosY), style);
    }
}

}  // namespace zubrel

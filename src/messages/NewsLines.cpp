#include "messages/NewsLines.h"

#include <algorithm>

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
    // A line wider than the screen breaks at its blanks, onto the rows left below it; the
    // lines after it move down by what the breaks added, so nothing is drawn over.
    const float row = canvas.lineHeight(style.font);
    float below = 0;
    for (const MessageLine& l : m.messages[static_cast<std::size_t>(m.MessageIndex)].lines) {
        const std::string t = tr(app_, l.MessageTextLineEN.c_str(), l.MessageTextLineSL.c_str());
        if (t.empty()) continue;
        const float top = static_cast<float>(l.MessageTextLinePosY) + below;
        TextStyle s = style;
        s.maxLines = std::max(1, static_cast<int>((height - top) / row));
        const TextBlock b = canvas.fitText(t, s);
        canvas.drawText(t, x, y + top, s);
        const int own = 1 + static_cast<int>(std::count(t.begin(), t.end(), '#'));
        below += std::max(0.0f, b.h - static_cast<float>(own) * row);
    }
}

}  // namespace zubrel

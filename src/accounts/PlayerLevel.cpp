#include "accounts/PlayerLevel.h"

#include <algorithm>
#include <string>

namespace zubrel {
namespace {

constexpr const char* kFrameStrip = "spr_PlayerLevelFrame";

}  // namespace

int accounts::levelColorIndex(const App& app, int level) {
    const int last = std::max(0, std::min(app.shell.ColorPlayerLevelCount,
                                          static_cast<int>(app.shell.ColorPlayerLevel.size())) -
                                     1);
    return std::clamp(level / 10, 0, last);
}

Color accounts::levelColor(const App& app, int level) {
    return app.shell
        .ColorPlayerLevel[static_cast<std::size_t>(accounts::levelColorIndex(app, level))];
}

float accounts::levelProgress(const App& app) {
    const PlayerState& p = app.player;
    if (p.PlayerDiffNext <= 0) return 0;
    const float r = static_cast<float>(p.PlayerXPOver) / static_cast<float>(p.PlayerDiffNext);
    return std::clamp(r, 0.0f, 1.0f);
}

int accounts::levelXpFrom(const App& app) {
    return app.player.PlayerXP - app.player.PlayerXPOver;
}

int accounts::levelXpTo(const App& app) {
    return accounts::levelXpFrom(app) + app.player.PlayerDiffNext;
}

void accounts::drawLevelBadge(const App& app, Canvas& canvas, int level, float x, float y,
                              float size, bool zeroShown) {
    const StripInfo info = canvas.strip(kFrameStrip);
    const float scale = info.width > 0 ? size / static_cast<float>(info.width) : 1;
    canvas.drawSprite(kFrameStrip, accounts::levelColorIndex(app, level), x, y, scale, scale);
    if (level == 0 && !zeroShown) return;
    TextStyle st;
    st.font = size >= 80 ? Font::Title : Font::Table;
    st.color = accounts::levelColor(app, level);
    st.align = HAlign::Center;
    st.vcenter = true;
    st.maxWidth = size * 0.7f;
    canvas.drawText(std::to_string(level), x + size / 2, y + size / 2, st);
}

}  // namespace zubrel

#include "accounts/PlayerLevel.h"

#include <algorithm>
#include <string>

namespace zubrel {
namespace {

constexpr const char* kFrameStrip = "spr_PlayerLevelFrame";

}  // namespace

int script_PlayerLevelColorIndex(const App& app, int level) {
    const int last = std::max(0, std::min(app.shell.ColorPlayerLevelCount,
                                          static_cast<int>(app.shell.ColorPlayerLevel.size())) -
                                     1);
    return std::clamp(level / 10, 0, last);
}

Color script_PlayerLevelColor(const App& app, int level) {
    return app.shell
        .ColorPlayerLevel[static_cast<std::size_t>(script_PlayerLevelColorIndex(app, level))];
}

float script_PlayerLevelProgress(const App& app) {
    const PlayerState& p = app.player;
    if (p.PlayerDiffNext <= 0) return 0;
    const float r = static_cast<float>(p.PlayerXPOver) / static_cast<float>(p.PlayerDiffNext);
    return std::clamp(r, 0.0f, 1.0f);
}

int script_PlayerLevelXPFrom(const App& app) {
    return app.player.PlayerXP - app.player.PlayerXPOver;
}

int script_PlayerLevelXPTo(const App& app) {
    return script_PlayerLevelXPFrom(app) + app.player.PlayerDiffNext;
}

void script_PlayerLevelBadgeDraw(const App& app, Canvas& canvas, int level, float x, float y,
                                 float size, bool zeroShown) {
    const StripInfo info = canvas.strip(kFrameStrip);
    const float scale = info.width > 0 ? size / static_cast<float>(info.width) : 1;
    canvas.drawSprite(kFrameStrip, script_PlayerLevelColorIndex(app, level), x, y, scale, scale);
    if (level == 0 && !zeroShown) return;
    TextStyle st;
    st.font = size >= 80 ? Font::Title : Font::Table;
    st.color = script_PlayerLevelColor(app, level);
    st.align = HAlign::Center;
    st.vcenter = true;
    st.maxWidth = size * 0.7f;
    canvas.drawText(std::to_string(level), x + size / 2, y + size / 2, st);
}

}  // namespace zubrel

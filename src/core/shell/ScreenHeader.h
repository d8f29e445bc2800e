#pragma once
// The header that every screen but the game's wears, so that they read as one family: a
// dark band across the top with a gold rule under it, the round way-back button at its
// left and the title beside it, left-aligned (the rank screen's title must be, and a long
// title or a 30-character name gets the whole width that way).
#include <functional>

#include "core/shell/Text.h"
#include "core/shell/Widget.h"

namespace zubrel::header {

inline constexpr float kBarH = 96;
inline constexpr float kBackX = 16, kBackY = 16, kBackSize = 64;
inline constexpr float kTitleX = 96, kTitleRight = 704;
// The way-back button's picture, the same round arrow on every screen.
inline constexpr const char* kBackSprite = "spr_ToolbarBack";

constexpr WidgetSpec bar(int depth) {
    return {"ScreenHeaderBar", "spr_ScreenHeader", 0, 0, 720, kBarH, depth};
}
constexpr WidgetSpec back(const char* name, int depth) {
    return {name, kBackSprite, kBackX, kBackY, kBackSize, kBackSize, depth};
}
// The title's box: from beside the back button to right, which is less than the screen's
// width where the bar carries controls of its own on the right.
constexpr WidgetSpec title(const char* name, int depth, float right = kTitleRight) {
    return {name, "", kTitleX, 0, right - kTitleX, kBarH, depth};
}

// White, in the title font, centred on the bar's height and fitted to the box.
inline void styleTitle(Widget& w) {
    w.style = lineStyle(Font::Title, {255, 255, 255});
    w.style.maxWidth = w.width;
    w.textX = 0;
    w.textY = kBarH / 2;
}

// The title of a screen that loads from the service: it keeps the waiting sign's timer.
class WaitingTitle final : public Widget {
  public:
    using Step = std::function<void(App&)>;
    WaitingTitle(App& app, const WidgetSpec& spec, const char* en, const char* sl, Step timer)
        : Widget(app, spec), timer_(std::move(timer)) {
        text = [&app, en, sl] { return std::string(tr(app, en, sl)); };
        styleTitle(*this);
    }
    void onTimer(int) override { timer_(app_); }

  private:
    Step timer_;
};

}  // namespace zubrel::header

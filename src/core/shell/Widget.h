#pragma once
// A control of a screen's layout table: a picture, an optional bilingual text, and what
// a tap does. Its visibility, picture frame and text are read from the state each frame.
#include <functional>
#include <string>

#include "core/App.h"

namespace zubrel {

struct WidgetSpec {
    const char* name;
    const char* sprite;  // "" draws no picture
    float x, y;
    float w, h;  // tap area; -1 takes the picture's size
    int depth;
};

class Widget : public Control {
  public:
    Widget(App& app, const WidgetSpec& spec);

    std::function<bool()> shown;        // visible when true; always when unset
    std::function<int()> pictureFrame;  // the strip frame to show
    std::function<std::string()> text;  // drawn at (x + textX, y + textY)
    std::function<Color()> textColor;   // overrides style.color when set
    TextStyle style{};
    float textX = 0, textY = 0;
    std::function<void()> tap;     // on release
    std::function<void()> step;    // every frame, after the taps
    std::function<void(int)> key;  // a key pressed on its screen (codes of platform/Keys.h)
    // The step only sets what the widget shows from the state: it may be run to foresee it.
    bool stepOnlyShows = false;

    void onCreate() override { refresh(); }
    bool onForesee() override {
        if (step && !stepOnlyShows) return false;
        if (step) step();
        refresh();
        return true;
    }
    void onStep() override {
        if (step) step();
        refresh();
    }
    void onDraw(Canvas& canvas) override;
    bool onRelease(float, float) override {
        if (tap) tap();
        return false;
    }
    bool onKey(int code) override {
        if (key) key(code);
        return false;
    }
    // Reads visibility and frame from the state now.
    void refresh();

  protected:
    App& app_;
};

}  // namespace zubrel

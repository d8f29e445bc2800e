#pragma once
// A login or register button of a screen: the widget of the screen's layout table with
// its own login prompt; the replies it leads to are the application's (LoginFlow).
#include "accounts/LoginFlow.h"
#include "core/shell/Widget.h"

namespace zubrel {

class LoginButton final : public Widget {
  public:
    LoginButton(App& app, const WidgetSpec& spec, LoginFlow::Kind kind, bool debugStatus = false)
        : Widget(app, spec), flow(app, *this, kind, debugStatus) {
        tap = [this] { flow.tap(); };
    }

    // The screen may refuse a tap (a colour picker open, tournament play).
    bool onRelease(float px, float py) override {
        if (!allowed || allowed()) Widget::onRelease(px, py);
        return false;
    }

    std::function<bool()> allowed;
    LoginFlow flow;
};

}  // namespace zubrel

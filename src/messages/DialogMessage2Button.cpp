#include "messages/DialogMessage2Button.h"

#include "core/shell/Text.h"
#include "game/Turn.h"
#include "messages/DialogLayout.h"

namespace zubrel {

DialogMessage2Button::DialogMessage2Button(App& app, Kind kind)
    : Control(kind == Kind::Continue ? "DialogMessage2ButtonContinue" : "DialogMessage2ButtonQuit"),
      app_(app),
      kind_(kind) {
    sprite = kind == Kind::Continue ? "spr_DialogButtonContinue" : "spr_DialogButtonQuit";
    depth = dialog::kDepthButton;
}

void DialogMessage2Button::place() {
    const int d = app_.shell.DialogMessage;
    visible = d == 2 || d == 3;
    const float left = static_cast<float>(app_.shell.Message2Buttons);
    x = !visible ? -4000
                 : (kind_ == Kind::Continue
                        ? left + dialog::kButtonInset
                        : left + dialog::kQuitW - dialog::kButtonInset - dialog::kButtonW);
    y = visible ? dialog::kButtonY : -4000;
}

void DialogMessage2Button::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    TextStyle s;
    s.font = Font::Dialog;
    s.color = kind_ == Kind::Continue ? Color{255, 255, 255} : app_.shell.ColorText;
    s.align = HAlign::Center;
    s.vcenter = true;
    s.maxWidth = dialog::kButtonW - 20;
    const char* text =
        kind_ == Kind::Continue ? tr(app_, "Continue", "Nadaljuj") : tr(app_, "Quit", "Končaj");
    canvas.drawText(text, x + dialog::kButtonW / 2, y + dialog::kButtonH / 2, s);
}

bool DialogMessage2Button::onRelease(float, float) {
    ShellState& sh = app_.shell;
    if (sh.DialogMessage != 2 && sh.DialogMessage != 3) return false;
    if (kind_ == Kind::Continue) {
        sh.DialogMessage = -1;
    } else if (sh.DialogMessage == 3) {
        app_.engine.quit();
    } else {
        game::quitTournamentAndStart(app_);
    }
    return true;
}

}  // namespace zubrel

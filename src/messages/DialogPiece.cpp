#include "messages/DialogPiece.h"

#include "core/shell/Text.h"
#include "messages/DialogLayout.h"

namespace zubrel {
namespace {

constexpr float kOffScreen = -4000;

}  // namespace

const DialogPiece::Instance DialogPiece::kInstances[9] = {
    {"DialogMessageFullScreenBack", Part::Shade, 0},
    {"DialogMessageTournament", Part::Panel, 1},
    {"DialogMessageFirstLineBackground", Part::Band, 1},
    {"DialogMessageIkon", Part::Icon, 1},
    {"DialogMessageFirstLineText", Part::Text, 1},
    {"DialogMessage2Buttons", Part::Panel, 2},
    {"DialogMessage2ButtonFirstLineBackground", Part::Band, 2},
    {"DialogMessage2ButtonIkon", Part::Icon, 2},
    {"DialogMessage2ButtonFirstLineText", Part::Text, 2},
};

DialogPiece::DialogPiece(App& app, const Instance& instance)
    : Control(instance.name), app_(app), inst_(instance) {
    switch (inst_.part) {
        case Part::Shade:
            sprite = "spr_DialogShade";
            alpha = 0.8f;
            depth = dialog::kDepthShade;
            break;
        case Part::Panel:
            sprite = inst_.dialog == 1 ? "spr_DialogPanelTournament" : "spr_DialogPanel2";
            depth = dialog::kDepthPanel;
            break;
        case Part::Band:
            sprite = inst_.dialog == 1 ? "spr_DialogBandTournament" : "spr_DialogBand2";
            depth = dialog::kDepthBand;
            break;
        case Part::Icon:
            sprite = inst_.dialog == 1 ? "spr_DialogIconTournament" : "spr_DialogIcon";
            depth = dialog::kDepthInk;
            break;
        case Part::Text:
            width = inst_.dialog == 1 ? dialog::kTournamentW : dialog::kQuitW;
            width -= dialog::kTextInset + dialog::kIconInset;
            height = dialog::kBandH;
            depth = dialog::kDepthInk;
            break;
    }
}

bool DialogPiece::open() const {
    const int d = app_.shell.DialogMessage;
    if (inst_.dialog == 0) return d != -1;
    if (inst_.dialog == 1) return d == 1;
    return d == 2 || d == 3;
}

void DialogPiece::place() {
    visible = open();
    if (!visible) {
        x = y = kOffScreen;
        return;
    }
    const bool tournament = inst_.dialog == 1;
    const float left =
        static_cast<float>(tournament ? app_.shell.MessageTournamentX : app_.shell.Message2Buttons);
    const float top = tournament ? dialog::kTournamentY : dialog::kQuitY;
    switch (inst_.part) {
        case Part::Shade:
            x = y = 0;
            break;
        case Part::Panel:
        case Part::Band:
            x = left;
            y = top;
            break;
        case Part::Icon:
            x = left + dialog::kIconInset;
            y = top + (dialog::kBandH - dialog::kIconSize) / 2;
            break;
        case Part::Text:
            x = left + dialog::kTextInset;
            y = top;
            break;
    }
}

void DialogPiece::onDraw(Canvas& canvas) {
    if (inst_.part != Part::Text) {
        drawSelf(canvas);
        return;
    }
    TextStyle s;
    s.font = Font::Dialog;
    s.color = {255, 255, 255};
    s.vcenter = true;
    s.maxWidth = width;
    const char* text = inst_.dialog == 1
                           ? tr(app_, "New game for ...", "Nova igra za ...")
                           : tr(app_, "Quit tournament game?", "Končaj turnirsko igro?");
    canvas.drawText(text, x, y + height / 2, s);
}

}  // namespace zubrel

#include "game/GameOverNotice.h"

#include "core/shell/Text.h"
#include "game/GameLayout.h"
#include "game/Turn.h"

namespace zubrel {
namespace {

constexpr Color kInk{250, 246, 234};
constexpr Color kGold{255, 214, 120};

TextStyle centred(Font font, Color color) {
    TextStyle s = lineStyle(font, color, HAlign::Center);
    s.maxWidth = layout::kGameOverW - 12;
    return s;
}

}  // namespace

GameOverNotice::GameOverNotice(App& app) : GameControl("GameOverNotice", app) {
    depth = layout::kDepthGameOver;
    sprite = "spr_GameOverCard";
    width = height = 0;  // the dice under it take their taps as ever
}

void GameOverNotice::onStep() {
    visible = game::isComplete(app_);
    x = layout::gameOverX(app_);
    y = layout::kGameOverY;
}

void GameOverNotice::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    const float cx = x + layout::kGameOverW / 2;
    canvas.drawText(tr(app_, "New game:#1 or 4#columns", "Nova igra:#1 ali 4#stolpci"), cx, y + 110,
                    centred(Font::ToolbarSmall, kGold));
    canvas.drawText(tr(app_, "Game#over", "Konec#igre"), cx, y + 380,
                    centred(Font::ToolbarLarge, kInk));
    canvas.drawText(tr(app_, "Total", "Skupaj"), cx, y + 520, centred(Font::ToolbarSmall, kInk));
    canvas.drawText(std::to_string(app_.game.Result), cx, y + 590, centred(Font::Result, kInk));
}

}  // namespace zubrel

#include "game/RuleCard.h"

#include <algorithm>
#include <cmath>

#include "core/shell/Text.h"
#include "game/GameKeys.h"
#include "game/GameLayout.h"
#include "game/GameText.h"

namespace zubrel {
namespace {

constexpr int kHoldTimer = 0;
// A press that wanders this far from where it began is a drag, not a long press.
constexpr float kHoldSlop = 16;
// As wide as the screen leaves beside the one-column table with the dice on the left.
constexpr float kCardW = 320, kCardPad = 14, kCardGap = 6, kCardMargin = 8;
constexpr Color kCardPaper{252, 250, 242}, kCardInk{40, 48, 72};

float tableX(const App& app) {
    return layout::four(app) ? layout::table4X(app) : layout::table1X(app);
}

bool slovenian(const App& app) {
    return app.settings.SettingsLanguage == "SL";
}

TextStyle titleStyle(float w) {
    TextStyle s;
    s.font = Font::Table;  // the table's bold, at the size of the text under it
    s.maxSize = 22;
    s.color = kCardInk;
    s.maxWidth = w - 2 * kCardPad;
    return s;
}

TextStyle ruleStyle(float w) {
    TextStyle s;
    s.font = Font::Small;
    s.color = kCardInk;
    s.maxWidth = w - 2 * kCardPad;
    s.maxLines = 4;
    return s;
}

void open(App& app, int row, bool held) {
    app.game.RuleCard = row;
    app.game.RuleCardHeld = held;
    // taps come to the card from now on, this frame's included
    if (Control* card = app.engine.findFirst("TableRuleCard")) {
        card->width = kScreenW;
        card->height = kScreenH;
    }
}

}  // namespace

TableRowName::TableRowName(App& app, int row) : GameControl("TableRowName", app), row_(row) {
    index = row;
    depth = layout::kDepthTable - 1;  // before the row icons, whose margin the names share
    width = layout::kNameRight - layout::kNameLeft;
    height = layout::kCellH;
}

void TableRowName::place() {
    x = tableX(app_) + layout::kNameLeft;
    y = layout::cellY(row_);
}

bool TableRowName::onForesee() {
    place();
    return true;
}

void TableRowName::onStep() {
    place();
}

// Not under a dialog of the game screen or the open menu; a rule may be read at any other
// moment, a roll under way included, since reading changes nothing.
bool TableRowName::mayOpen() const {
    return app_.shell.DialogMessage == -1 && app_.shell.MenuExt == 0 && app_.game.RuleCard < 0;
}

bool TableRowName::onPress(float px, float py) {
    if (!mayOpen()) return false;
    pressX_ = px;
    pressY_ = py;
    setTimer(kHoldTimer, kRuleHoldFrames);
    return true;
}

// A short tap on a name does nothing.
bool TableRowName::onRelease(float, float) {
    clearTimer(kHoldTimer);
    return true;
}

bool TableRowName::onAltPress(float, float) {
    if (!mayOpen()) return false;
    clearTimer(kHoldTimer);
    open(app_, row_, false);
    return true;
}

void TableRowName::onPointerMove(float px, float py) {
    if (std::hypot(px - pressX_, py - pressY_) > kHoldSlop) clearTimer(kHoldTimer);
}

void TableRowName::onTimer(int timer) {
    if (timer == kHoldTimer && mayOpen()) open(app_, row_, true);
}

TableRuleCard::TableRuleCard(App& app) : GameControl("TableRuleCard", app) {
    // In front of everything, the keys' own control included: while open it takes them all.
    depth = kDepthApp - 1;
    width = height = 0;
}

bool TableRuleCard::onForesee() {
    return app_.game.RuleCard < 0;
}

void TableRuleCard::onCreate() {
    close();
}

void TableRuleCard::close() {
    app_.game.RuleCard = -1;
    app_.game.RuleCardHeld = false;
}

// A dialog of the game screen, or the menu, takes the place of what was being read. Open,
// the card's tap area is the whole screen: every tap comes to it.
void TableRuleCard::onStep() {
    if (app_.shell.DialogMessage != -1 || app_.shell.MenuExt != 0) close();
    width = modal() ? kScreenW : 0;
    height = modal() ? kScreenH : 0;
}

// While open, the press of a tap is taken and its release closes the card: neither reaches
// what lies under it.
bool TableRuleCard::onPress(float, float) {
    return modal();
}

bool TableRuleCard::onRelease(float, float) {
    if (!modal()) return false;
    close();
    return true;
}

bool TableRuleCard::onAltPress(float, float) {
    if (!modal()) return false;
    close();
    return true;
}

bool TableRuleCard::onKey(int code) {
    if (modal()) {
        close();
        return true;
    }
    if (code != 'I') return false;
    // the rule of the row the keyboard's frame stands on
    const auto* keys = dynamic_cast<const GameKeys*>(app_.engine.findFirst("GameKeys"));
    if (!keys || !keys->focused() || app_.shell.DialogMessage != -1 || app_.shell.MenuExt != 0)
        return false;
    open(app_, keys->focusRow(), false);
    return true;
}

void TableRuleCard::onDraw(Canvas& canvas) {
    const int row = app_.game.RuleCard;
    if (row < 0) return;
    const bool sl = slovenian(app_);
    const std::string title = rowName(row, sl), rule = rowRule(row, sl);
    // beside the row's name, past the rule before the cells, and on the table
    const float cx = tableX(app_) + layout::kNameRight + 4;
    const float w = std::min(kCardW, kScreenW - kCardMargin - cx);
    const TextStyle ts = titleStyle(w), rs = ruleStyle(w);
    const TextBlock tb = canvas.fitText(title, ts), rb = canvas.fitText(rule, rs);
    const float h = kCardPad + tb.h + kCardGap + rb.h + kCardPad;
    const float rowMiddle = layout::cellY(row) + layout::kCellH / 2;
    const float cy = std::clamp(rowMiddle - h / 2, layout::kRowTop - 4,
                                layout::kTableBackY + layout::kTableBackH - h - 8);
    canvas.fillRect(cx + 4, cy + 5, w, h, Color{0, 0, 0}, 0.3f);  // its shadow
    canvas.fillRect(cx, cy, w, h, kCardInk, 1);
    canvas.fillRect(cx + 2, cy + 2, w - 4, h - 4, kCardPaper, 1);
    canvas.fillRect(cx + kCardPad, cy + kCardPad + tb.h + kCardGap / 2 - 1, w - 2 * kCardPad, 1,
                    kCardInk, 0.35f);
    canvas.drawText(title, cx + kCardPad, cy + kCardPad, ts);
    canvas.drawText(rule, cx + kCardPad, cy + kCardPad + tb.h + kCardGap, rs);
}

}  // namespace zubrel

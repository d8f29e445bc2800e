/*
 * Offers the player the best play for the position on the table, as a line of text and green
 * frames round the dice or the cell it means. A tap or the key H leads to ask(), which turns the
 * request away with a message, puts a question first, or goes on to show(). show() takes the
 * engine's choices and fills HintText in the application state and shown_ in the control; onDraw()
 * only reads the two. onStep() drops both once the position differs from the one the hint was made
 * for, and calls show() again when the engine was not ready at first.
 */
#include "game/GameHint.h"

#include <cstdio>

#include "core/shell/Text.h"
#include "game/BestPlay.h"
#include "game/GameLayout.h"
#include "game/GameNames.h"
#include "game/Rings.h"
#include "game/Turn.h"

namespace zubrel {
namespace {

using strategy::Action;

// In y the button runs from 1066 to 1100 and the panel from 116 to 178; the x of both depends on
// where the dice column lies.
constexpr float kButtonY = 1066, kButtonW = 140, kButtonH = 34;
constexpr float kPanelY = 116, kPanelH = 62, kPanelW = 540;

// rolls counts as well as the dice: the same faces after a different number of rolls are another
// position, and the old hint must not stand for it.
bool samePosition(const strategy::Position& a, const strategy::Position& b) {
    return a.gameType == b.gameType && a.table == b.table && a.dice == b.dice && a.free == b.free &&
           a.rolls == b.rolls;
}

// One decimal, with a comma in Slovene: 243.27 gives "243.3", or "243,3" when the language is SL.
std::string points(const App& app, double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f", v);
    std::string out = s;
    if (app.settings.SettingsLanguage == "SL") {
        for (char& c : out) {
            if (c == '.') c = ',';
        }
    }
    return out;
}

std::string describe(const App& app, const Action& a) {
    switch (a.kind) {
        case Action::Kind::Roll: {
            // With no die held nothing is outlined on the table, so the text must not speak of
            // outlined dice.
            bool any = false;
            for (bool h : a.hold) any = any || h;
            return any ? tr(app, "Keep the outlined dice and roll",
                            "Obdrži obrobljene kocke in vrzi")
                       : tr(app, "Roll all five dice", "Vrzi vseh pet kock");
        }
        case Action::Kind::Enter:
            return tr(app, "Enter the ringed cell", "Vpiši v obkroženo polje");
        case Action::Kind::Announce:
            return tr(app, "Announce the ringed cell", "Napovej obkroženo polje");
    }
    return {};
}

// A green frame edged dark, apart from the keyboard's orange one.
void hintRing(Canvas& canvas, float x, float y, float w, float h) {
    game::drawMark(canvas, x, y, w, h, Color{10, 40, 20}, Color{40, 200, 90});
}

}  // namespace

GameHint::GameHint(App& app) : GameControl("GameHint", app) {
    depth = layout::kDepthDie - 5;
    width = kButtonW;
    height = kButtonH;
}

// Text and frames go together: a frame left without its text, or the reverse, would speak of a
// position that has passed.
void GameHint::clear() {
    shown_.reset();
    app_.game.HintText.clear();
}

// The button alone: a screen just entered shows no hint yet.
bool GameHint::onForesee() {
    x = layout::diceColumnX(app_) + 12;
    y = kButtonY;
    visible = app_.duel.DuelOn == 0;
    return app_.game.HintText.empty();
}

void GameHint::onStep() {
    x = layout::diceColumnX(app_) + 12;
    y = kButtonY;
    visible = app_.duel.DuelOn == 0;  // a duel is played without hints
    // While waiting, shown_ is empty, so the check at the end would wipe the "Working out" text;
    // the return below keeps it on the panel.
    if (waiting_) {
        BestPlay& bp = game::loadBestPlay(app_);
        if (bp.engine() || bp.missing()) {
            // Reset before show(), which sets it again itself if it has to wait.
            waiting_ = false;
            show();
        }
        return;
    }
    // A hint goes with the position it was for, and with the screen that showed it.
    if (!shown_ || !samePosition(shown_->at, strategyPosition(app_))) clear();
}

// A dialog, the menu or the toolbar standing over the control takes the tap before it.
bool GameHint::onRelease(float, float) {
    ask();
    return true;
}

bool GameHint::onKey(int code) {
    if (code != 'H') return false;
    ask();
    return true;
}

// The order matters: a request during a roll or an open dialog is dropped silently, then each
// refusal shows one message and ends the call. Only a game that passes them all reaches the
// question.
void GameHint::ask() {
    const bool busy = app_.game.DiceRolling != 0 || app_.shell.DialogMessage != -1;
    if (busy || question_ != -1 || app_.pf.dialogs.open()) return;
    if (app_.tournament.TournamentPlay == 1) {
        app_.pf.dialogs.showMessage(
            tr(app_, "No hints in a tournament game.", "V turnirski igri ni namigov."));
        return;
    }
    if (app_.duel.DuelOn == 1) {
        app_.pf.dialogs.showMessage(tr(app_,
                                       "No hints in a duel: the computer plays on its own "
                                       "too.#Play a game alone for hints.",
                                       "V dvoboju ni namigov: tudi računalnik igra sam.#Za "
                                       "namige igraj igro sam."));
        return;
    }
    if (game::isComplete(app_)) {
        app_.pf.dialogs.showMessage(tr(app_, "The game is over: there is nothing left to choose.",
                                       "Igra je končana: izbirati ni več česa."));
        return;
    }
    if (app_.game.NumberRolls == 0) {
        app_.pf.dialogs.showMessage(
            tr(app_, "Roll first: the hint tells which dice to keep or where to enter.",
               "Najprej vrzi: namig pove, katere kocke obdržati ali kam vpisati."));
        return;
    }
    // Asked until the player agrees; while HintShown is 1, later requests go straight to show().
    if (app_.game.HintShown == 0) {
        question_ = app_.pf.dialogs.question(
            tr(app_,
               "A game in which you see a hint stays on this device:#it is not sent to the "
               "service's lists.#Show the hint?",
               "Igra, v kateri pogledaš namig, ostane na tej napravi:#ne gre na lestvice "
               "strežnika.#Pokažem namig?"));
        awaitAnswer(question_, &question_, [this](const DialogAnswer& a) { answered(a); });
        return;
    }
    show();
}

void GameHint::answered(const DialogAnswer& answer) {
    // Reset on a refusal too, or ask() would ignore every later request.
    question_ = -1;
    if (!answer.ok) return;
    // Set before show(), so it holds even while the engine is still loading.
    app_.game.HintShown = 1;
    show();
}

// Reads the position at the time of the call, so a hint that had to wait fits the table as it is
// now. It ends in a hint, a waiting text, or no hint at all when the table is missing or there are
// no choices.
void GameHint::show() {
    BestPlay& bp = game::loadBestPlay(app_);
    const strategy::Strategy* engine = bp.engine();
    if (!engine) {
        if (bp.missing()) {
            clear();
            app_.pf.dialogs.showMessage(
                tr(app_, "The best-play table is missing: reinstall the game to get hints.",
                   "Tabela najboljše igre manjka: za namige znova namesti igro."));
            return;
        }
        waiting_ = true;
        app_.game.HintText = tr(app_, "Working out the best play...", "Računam najboljšo igro ...");
        return;
    }
    const strategy::Position at = strategyPosition(app_);
    const std::vector<Action> choices = engine->choices(at);
    if (choices.empty()) {
        clear();
        return;
    }
    // Relies on choices() giving the best first. The position is kept with it for the comparison
    // in onStep().
    Shown s{at, choices[0], std::nullopt};
    if (choices.size() > 1) s.next = choices[1];
    // Exact in a type 1 game; in a type 4 game the engine's estimate, which runs low.
    const bool exact = app_.game.GameType == 1;
    // For example, in a type 1 game with 243.27 and 241.8 expected: "Roll all five dice#Expected
    // total 243.3, next best 241.8".
    std::string text = describe(app_, s.best) + "#" +
                       (exact ? tr(app_, "Expected total ", "Pričakovano ")
                              : tr(app_, "Estimated total ", "Ocenjeno ")) +
                       points(app_, s.best.expected);
    if (s.next) {
        text += tr(app_, ", next best ", ", naslednja možnost ") + points(app_, s.next->expected);
    }
    app_.game.HintText = text;
    shown_ = s;
}

void GameHint::onDraw(Canvas& canvas) {
    if (app_.shell.MenuExt != 0 || !visible) return;
    // The control: a dark button with its name, under the dice.
    canvas.fillRect(x, y, kButtonW, kButtonH, Color{20, 60, 40}, 0.9f);
    game::drawRing(canvas, x, y, kButtonW, kButtonH, 2, Color{40, 200, 90});
    canvas.drawText(tr(app_, "Hint (H)", "Namig (H)"), x + kButtonW / 2, y + kButtonH / 2,
                    lineStyle(Font::Small, Color{255, 255, 255}, HAlign::Center));
    if (app_.game.HintText.empty()) return;

    // With the dice column at 0 the panel spans x 172 to 712, otherwise 8 to 548.
    const float px = layout::diceColumnX(app_) == 0 ? 172 : 8;
    canvas.fillRect(px, kPanelY, kPanelW, kPanelH, Color{15, 30, 25}, 0.92f);
    game::drawRing(canvas, px, kPanelY, kPanelW, kPanelH, 2, Color{40, 200, 90});
    TextStyle style;
    style.font = Font::Small;
    style.color = Color{255, 255, 255};
    style.align = HAlign::Center;
    style.vcenter = true;
    style.maxWidth = kPanelW - 16;
    style.maxLines = 2;
    canvas.drawText(app_.game.HintText, px + kPanelW / 2, kPanelY + kPanelH / 2, style);
    // The waiting text has no choice behind it, so there is nothing to frame.
    if (!shown_) return;

    const Action& a = shown_->best;
    if (a.kind == Action::Kind::Roll) {
        for (int i = 0; i < 5; ++i) {
            // The frames mark the dice to keep, not those to roll.
            if (!a.hold[i]) continue;
            const Control* die = app_.engine.findFirst(diceName(i));
            if (!die) continue;
            float dx, dy, dw, dh;
            app_.engine.tapArea(*die, dx, dy, dw, dh);
            hintRing(canvas, dx, dy, dw, dh);
        }
        return;
    }
    // Entering and announcing both name a single cell by column and row, so one frame serves
    // either.
    const Control* cell = app_.engine.findFirst(cellName(a.column, a.row));
    if (!cell) return;
    float cx, cy, cw, ch;
    app_.engine.tapArea(*cell, cx, cy, cw, ch);
    hintRing(canvas, cx, cy, cw, ch);
}

}  // namespace zubrel

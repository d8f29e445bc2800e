/*
 * Puts a duel on the game screen and plays the computer's side of it. registerDuel() hooks into
 * quitting and adds the controls to the game room, where they share what they know through
 * DuelState. The chooser and its buttons set type and strength and call beginDuel(). DuelReferee
 * then watches for the player's entry, swaps the boards, plays the computer's turn one step at a
 * time through the game's own roll and tap functions, and swaps back or finishes the duel, upon
 * which DuelEnd shows the totals.
 */
#include "game/DuelControls.h"

#include <functional>
#include <string>

#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "game/BestPlay.h"
#include "game/Dice.h"
#include "game/Duel.h"
#include "game/GameLayout.h"
#include "game/GameNames.h"
#include "game/Rings.h"
#include "game/Turn.h"
#include "platform/Keys.h"
#include "strategy/Opponent.h"

namespace zubrel {
namespace {

using strategy::Action;

// In front of the game screen's keys, which stand for taps on the table and the dice.
constexpr int kDepthReferee = Control::kDepthApp - 5;
// Smaller depths stand in front: the choice's buttons at -20 lie over its panel at -10, and both
// over the referee at -5.
constexpr int kDepthPanel = Control::kDepthApp - 10;
constexpr int kDepthChoice = Control::kDepthApp - 20;

const Color kNavy{20, 30, 60}, kGold{232, 186, 72}, kWhite{255, 255, 255};
const Color kPaper{248, 246, 238}, kInk{30, 34, 44}, kComputer{70, 170, 230};

// The choice's panel and its rows.
constexpr float kChooserX = 60, kChooserY = 300, kChooserW = 600, kChooserH = 640;
constexpr float kTypeY = 470, kStrengthY = 640, kButtonsY = 840;
constexpr float kChoiceH = 84;
// The closing panel.
constexpr float kEndX = 60, kEndY = 380, kEndW = 600, kEndH = 470;

// The computer's mark: a blue frame edged dark, apart from the hint's green and the
// keyboard's orange.
void computerRing(Canvas& canvas, float x, float y, float w, float h) {
    game::drawMark(canvas, x, y, w, h, kNavy, kComputer);
}

void panel(Canvas& canvas, float x, float y, float w, float h) {
    canvas.fillRect(x + 6, y + 8, w, h, Color{0, 0, 0}, 0.35f);
    canvas.fillRect(x, y, w, h, kPaper, 1);
    // The panels draw their titles at y + 46, halfway down this band of 92.
    canvas.fillRect(x, y, w, 92, kNavy, 1);
    canvas.fillRect(x, y + 92, w, 4, kGold, 1);
}

std::string pointsWord(const App& app, int n) {
    if (app.settings.SettingsLanguage != "SL") return n == 1 ? " point" : " points";
    // The last two digits decide the Slovenian form: 101 takes the word for 1 and 203 the one for
    // 3, while 0, 5, 11 and 111 fall to the default.
    switch (n % 100) {
        case 1:
            return " točko";
        case 2:
            return " točki";
        case 3:
        case 4:
            return " točke";
        default:
            return " točk";
    }
}

std::string verdict(const App& app) {
    // Totals of 310 and 325 give diff -15 and by 15, so the computer wins by 15 points.
    const int diff = app.duel.DuelPlayerTotal - app.duel.DuelComputerTotal;
    const int by = diff < 0 ? -diff : diff;
    const std::string n = std::to_string(by) + pointsWord(app, by);
    if (diff > 0) return tr(app, "You win by ", "Zmaga je tvoja, za ") + n + tr(app, "!", "!");
    if (diff < 0) return tr(app, "The computer wins by ", "Računalnik zmaga za ") + n + ".";
    return tr(app, "A draw.", "Neodločeno.");
}

bool chooserStart(App& app) {
    const int strength = app.duel.DuelChoiceStrength;
    // Greedy needs no table. A table that is still loading does not count as missing, so the duel
    // begins and strategyNow() makes the computer wait for it. On a refusal DuelChooser stays 1
    // and the panel remains open for another choice.
    if (strength != DuelState::Greedy && game::loadBestPlay(app).missing()) {
        app.pf.dialogs.showMessage(
            tr(app, "The best-play table is missing: reinstall the game to duel Good or Best.",
               "Tabela najboljše igre manjka: za dvoboj z Dobrim ali Najboljšim znova namesti "
               "igro."));
        return false;
    }
    game::beginDuel(app, app.duel.DuelChoiceType, strength);
    return true;
}

}  // namespace

void registerDuel(App& app) {
    // The earlier mayQuit is kept in the new one and asked second, so it is not consulted until
    // the duel lets the game go.
    std::function<bool()> before = app.engine.mayQuit;
    app.engine.mayQuit = [&app, before] { return game::duelMayQuit(app) && (!before || before()); };
    // The lambda holds app by reference and can run whenever the room is built, so app must
    // outlive the engine's use of it.
    app.engine.extendRoom(rooms::game, [&app](Engine& e) {
        e.add(std::make_unique<DuelScore>(app));
        e.add(std::make_unique<DuelReferee>(app));
        e.add(std::make_unique<DuelChooser>(app));
        for (int k = 0; k < 2; ++k)
            e.add(std::make_unique<DuelChoice>(app, DuelChoice::Kind::Type, k));
        for (int k = 0; k < 3; ++k)
            e.add(std::make_unique<DuelChoice>(app, DuelChoice::Kind::Strength, k));
        e.add(std::make_unique<DuelChoice>(app, DuelChoice::Kind::Start, 0));
        e.add(std::make_unique<DuelChoice>(app, DuelChoice::Kind::Cancel, 0));
        e.add(std::make_unique<DuelEnd>(app));
    });
}

// ---- the computer's turn

DuelReferee::DuelReferee(App& app) : GameControl("DuelReferee", app) {
    depth = kDepthReferee;
    // It has no area until onStep() stretches it over the screen for the computer's turn.
    width = height = 0;
}

void DuelReferee::onCreate() {
    // Entries already on the table when the room is built are not new ones; counted from 0 they
    // would hand the turn over at the first step.
    playerEnters_ = app_.game.NumberEnters;
}

// The pause after the player's entry counts as the computer's turn although DuelTurn is still 0,
// so that the player cannot act between the entry and the swap.
bool DuelReferee::computerPlays() const {
    return app_.duel.DuelOn == 1 && app_.duel.DuelOver == 0 &&
           (app_.duel.DuelTurn == 1 || handing_);
}

bool DuelReferee::modal() const {
    return computerPlays();
}

// Returns nullptr only while the table loads. If the load ends without a table, the greedy engine
// stands in, so the duel can still go on.
const strategy::Strategy* DuelReferee::strategyNow() {
    if (app_.duel.DuelStrength != DuelState::Greedy) {
        BestPlay& bp = game::loadBestPlay(app_);
        if (const strategy::Strategy* engine = bp.engine()) return engine;
        if (!bp.missing()) return nullptr;  // still loading: the computer waits for it
    }
    // Built at the first need and kept, so the returned pointer stays good while the referee
    // lives.
    if (!greedy_) greedy_ = std::make_unique<strategy::Strategy>(strategy::Strategy::greedy());
    return greedy_.get();
}

void DuelReferee::onStep() {
    DuelState& d = app_.duel;
    const bool shade = computerPlays();
    width = shade ? kScreenW : 0;
    height = shade ? kScreenH : 0;
    game::tallyDuel(app_);
    if (d.DuelAsked == 1) {
        // Cleared before the call, so a request that openDuelChoice() turns down is not repeated
        // at every step.
        d.DuelAsked = 0;
        game::openDuelChoice(app_);
    }
    // DuelNewTypeAsked stays set until the answer comes; question_ keeps the same question from
    // being asked again in the meantime.
    if (d.DuelNewTypeAsked != 0 && question_ == -1 && !app_.pf.dialogs.open()) {
        question_ =
            app_.pf.dialogs.question(tr(app_, "Leave the duel?#It is not kept: a new game starts.",
                                        "Zapustiš dvoboj?#Ne shrani se: začne se nova igra."));
        awaitAnswer(question_, &question_, [this](const DialogAnswer& a) { answered(a); });
    }
    if (d.DuelOn == 0 || d.DuelOver == 1) {
        handing_ = false;
        return;
    }
    GameState& g = app_.game;
    if (d.DuelTurn == 0) {
        if (handing_) {
            // Set to 40, the wait lets 39 steps pass and swaps the boards on the 40th.
            if (--wait_ > 0) return;
            handing_ = false;
            skipping_ = false;
            game::swapDuelBoards(app_);
            // The computer's own count as its turn begins. advance() takes a higher count as the
            // sign that its entry has been made.
            turnEnters_ = g.NumberEnters;
            entryShown_ = false;
            pending_.reset();
            wait_ = kDuelStepFrames / 2;
            return;
        }
        if (g.NumberEnters > playerEnters_ && g.DiceRolling == 0) {
            // Undo closes at once: an entry taken back during the pause would still pass the turn.
            g.UndoEnable = 0;
            handing_ = true;
            wait_ = kDuelHandOverFrames;
        }
        // Follows a falling count as well. When a new game brings it from 12 to 0, the next entry
        // must show as a rise from 0 to 1.
        playerEnters_ = g.NumberEnters;
        return;
    }
    if (skipping_) {
        skip();  // asked for while the engine's tables were still loading
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    advance(false);
}

void DuelReferee::settleRoll() {
    if (Control* button = app_.engine.findFirst("ButtonRoll")) {
        // Both timers stop before the roll is completed; a settle timer left running would count
        // the same roll again.
        button->clearTimer(kTimerRollSettle);
        button->clearTimer(kTimerRollCalm);
    }
    game::completeRoll(app_);
}

void DuelReferee::act(const Action& a) {
    if (a.kind == Action::Kind::Roll) {
        // The computer rolls under the same conditions as the player, so a refused roll changes
        // nothing.
        if (game::rollAllowed(app_)) game::startRoll(app_);
    } else {
        game::tapCell(app_, a.column, a.row);
    }
}

// Takes one step of the computer's turn, and the order of the tests matters: a roll under way
// comes first, then an entry that ends the turn, then the action chosen earlier, then the opening
// roll, and last a new choice. With instant set, rolls settle on the spot and no pauses are set.
void DuelReferee::advance(bool instant) {
    GameState& g = app_.game;
    DuelState& d = app_.duel;
    if (g.DiceRolling != 0) {
        // The roll button's timers will clear DiceRolling; until then each step ends here.
        if (!instant) return;
        settleRoll();
    }
    if (g.NumberEnters > turnEnters_) {
        // The first pass after the entry starts the pause, and the next one, 42 frames later,
        // closes the turn.
        if (!instant && !entryShown_) {
            entryShown_ = true;  // the score entered stays a moment
            wait_ = kDuelStepFrames;
            return;
        }
        entryShown_ = false;
        pending_.reset();
        // The player begins, so the computer's table is the last to fill, and testing it alone
        // tells that the duel is over.
        if (game::isComplete(app_)) {
            game::finishDuel(app_);
        } else {
            game::swapDuelBoards(app_);
        }
        // The player's board is back in app.game, so its count is read afresh; otherwise onStep()
        // could take an old entry for a new one.
        playerEnters_ = app_.game.NumberEnters;
        return;
    }
    // Carries out what an earlier pass chose. After a roll the pause is 30 + 15 + 12 = 57 frames,
    // so the faces have settled and input has been freed before the next choice.
    if (pending_) {
        const Action a = *pending_;
        pending_.reset();
        act(a);
        if (instant && g.DiceRolling != 0) settleRoll();
        // the faces settle, then stay a moment before the next choice
        if (!instant && a.kind == Action::Kind::Roll)
            wait_ = kRollSettleFrames + kRollCalmFrames + 12;
        return;
    }
    // The opening action needs no choosing: a default Action is set and the nested call carries it
    // out in this same step. The nesting goes one level deep, since pending_ is then filled.
    if (g.NumberRolls == 0) {
        pending_ = Action{};
        advance(instant);
        return;
    }
    const strategy::Strategy* s = strategyNow();
    // True just while no engine is at hand. onDraw() changes its line of text by it, and skip()
    // leaves its loop.
    thinking_ = s == nullptr;
    if (!s) return;
    const std::vector<Action> choices = s->choices(strategyPosition(app_));
    // Without a choice nothing is changed, and a later step asks again.
    if (choices.empty()) return;
    const Action& a =
        strategy::opponentPick(static_cast<strategy::Strength>(d.DuelStrength), choices, d.noise);
    if (a.kind == Action::Kind::Roll) {
        // the dice it keeps move aside now, and roll a step later
        for (int i = 0; i < kDice; ++i) {
            // toggleHold() flips a die, so it is called just where the present state differs from
            // the wanted one. If dice 0 and 1 are to be kept and 0 is already held, die 1 alone is
            // toggled.
            const bool held = g.DiceTableRollEnable[static_cast<std::size_t>(i)] == 0;
            if (held != a.hold[static_cast<std::size_t>(i)]) game::toggleHold(app_, i);
        }
    }
    // Chosen now and carried out by a later pass, which leaves time to see the held dice or the
    // ringed cell.
    pending_ = a;
    if (!instant) wait_ = kDuelStepFrames;
}

void DuelReferee::skip() {
    // During the pause the player's board is still in place, so the swap that onStep() would have
    // made is made here, with the same bookkeeping.
    if (handing_) {
        handing_ = false;
        game::swapDuelBoards(app_);
        turnEnters_ = app_.game.NumberEnters;
        pending_.reset();
    }
    wait_ = 0;
    // a turn is a few rolls and one entry; the bound only guards against a stall
    for (int step = 0; step < 64 && computerPlays(); ++step) {
        advance(true);
        // While the table loads, further passes would find no engine either.
        if (thinking_) break;
    }
    // Still set if the turn is unfinished, and onStep() then calls skip() again at each step until
    // it ends.
    skipping_ = computerPlays();
}

bool DuelReferee::onRelease(float, float) {
    if (!computerPlays()) return false;
    skip();
    return true;
}

bool DuelReferee::onKey(int code) {
    if (computerPlays()) {
        if (code == keys::Space || code == keys::Enter) skip();
        // Each key counts as taken during the computer's turn, whether or not it does anything, so
        // it cannot play on the computer's board.
        return true;
    }
    if (code != 'D' || app_.shell.MenuExt != 0 || app_.engine.covered(*this)) return false;
    game::openDuelChoice(app_);
    return true;
}

void DuelReferee::answered(const DialogAnswer& answer) {
    question_ = -1;
    // Read before the field is cleared. On a No the request is gone and the duel goes on as it
    // was.
    const int type = app_.duel.DuelNewTypeAsked;
    app_.duel.DuelNewTypeAsked = 0;
    if (!answer.ok || type == 0) return;
    app_.game.GameStart = 1;
    app_.game.GameType = type;
    game::start(app_);
}

void DuelReferee::onDraw(Canvas& canvas) {
    if (!computerPlays()) return;
    // Over the toolbar, which waits while the computer plays.
    canvas.fillRect(0, 0, kScreenW, layout::kToolbarH - 4, kNavy, 0.97f);
    canvas.fillRect(0, layout::kToolbarH - 4, kScreenW, 4, kComputer, 1);
    TextStyle title = lineStyle(Font::Title, kWhite);
    // The text starts at 24, so 48 less than the screen's width leaves the same margin on the
    // right.
    title.maxWidth = kScreenW - 48;
    canvas.drawText(tr(app_, "Computer's turn", "Na vrsti je računalnik") + std::string(" · ") +
                        game::duelStrengthName(app_, app_.duel.DuelStrength),
                    24, 38, title);
    TextStyle line = lineStyle(Font::Small, Color{200, 220, 240});
    line.maxWidth = kScreenW - 48;
    canvas.drawText(thinking_
                        ? tr(app_, "Working out the best play...", "Računam najboljšo igro ...")
                        : tr(app_, "Space, Enter or a tap: finish its turn at once",
                             "Preslednica, Enter ali dotik: takoj konča potezo"),
                    24, 82, line);
    // the dice it keeps show as held; the cell it is about to enter or announce is ringed
    if (!pending_ || app_.duel.DuelTurn != 1) return;
    const Action& a = *pending_;
    if (a.kind == Action::Kind::Roll) return;
    // The chosen cell waits in pending_ for 42 frames before act() taps it, and the ring shows for
    // that long.
    if (const Control* cell = app_.engine.findFirst(cellName(a.column, a.row))) {
        float x, y, w, h;
        app_.engine.tapArea(*cell, x, y, w, h);
        computerRing(canvas, x, y, w, h);
    }
}

// ---- the score panel

DuelScore::DuelScore(App& app) : GameControl("DuelScore", app) {
    depth = layout::kDepthResult - 5;
    width = height = 0;  // takes no taps
}

void DuelScore::onStep() {
    x = layout::diceColumnX(app_) + 6;
    y = layout::resultBgY(app_) + 4;
}

void DuelScore::onDraw(Canvas& canvas) {
    const DuelState& d = app_.duel;
    if (d.DuelOn == 0 || app_.shell.MenuExt != 0) return;
    const float w = layout::kDiceColumnW - 12, rowH = 76;
    canvas.fillRect(x, y, w, 2 * rowH + 4, kNavy, 1);  // over the one total it stands for
    const struct {
        const char* en;
        const char* sl;
        int total;
        // Both rows require DuelOver to be 0, so neither is marked once the duel has ended.
        bool turn;
        Color accent;
    } rows[2] = {{"You", "Ti", d.DuelPlayerTotal, d.DuelOver == 0 && d.DuelTurn == 0, kGold},
                 {"Computer", "Računalnik", d.DuelComputerTotal, d.DuelOver == 0 && d.DuelTurn == 1,
                  kComputer}};
    for (int i = 0; i < 2; ++i) {
        const float ry = y + 2 + rowH * static_cast<float>(i);
        if (rows[i].turn) {
            canvas.fillRect(x + 2, ry, w - 4, rowH, rows[i].accent, 0.28f);
            canvas.fillRect(x + 2, ry, 8, rowH, rows[i].accent, 1);
        }
        TextStyle label = lineStyle(Font::Small, rows[i].accent, HAlign::Center);
        label.maxWidth = w - 20;
        canvas.drawText(tr(app_, rows[i].en, rows[i].sl), x + w / 2 + 4, ry + 17, label);
        TextStyle total = lineStyle(Font::Title, kWhite, HAlign::Center);
        total.maxWidth = w - 20;
        canvas.drawText(std::to_string(rows[i].total), x + w / 2 + 4, ry + 50, total);
    }
}

// ---- the choice of a duel

DuelChooser::DuelChooser(App& app) : GameControl("DuelChooser", app) {
    depth = kDepthPanel;
    width = height = 0;
}

void DuelChooser::onStep() {
    const bool open = app_.duel.DuelChooser == 1;
    visible = open;
    // Open, it covers the whole screen and takes the taps that miss its buttons; closed, it has no
    // area to be tapped.
    width = open ? kScreenW : 0;
    height = open ? kScreenH : 0;
}

bool DuelChooser::onRelease(float, float) {
    return modal();  // a tap beside the buttons changes nothing
}

bool DuelChooser::onKey(int code) {
    DuelState& d = app_.duel;
    if (d.DuelChooser != 1) return false;
    switch (code) {
        case '1':
        case '4':
            // The key's digit is the type itself: '4' - '0' gives 4.
            d.DuelChoiceType = code - '0';
            break;
        case keys::Left:
        case keys::Up:
            // The arrows stop at Greedy and Best instead of wrapping round, which also keeps the
            // strength a valid index for kAbout.
            if (d.DuelChoiceStrength > DuelState::Greedy) --d.DuelChoiceStrength;
            break;
        case keys::Right:
        case keys::Down:
            if (d.DuelChoiceStrength < DuelState::Best) ++d.DuelChoiceStrength;
            break;
        case keys::Enter:
        case keys::Space:
            // The result is not needed: after a refusal the panel is still open, and the key
            // counts as taken either way.
            chooserStart(app_);
            break;
        case keys::Escape:
            d.DuelChooser = 0;
            break;
        default:
            break;
    }
    return true;
}

void DuelChooser::onDraw(Canvas& canvas) {
    if (app_.duel.DuelChooser != 1) return;
    canvas.fillRect(0, 0, kScreenW, kScreenH, Color{6, 10, 18}, 0.6f);
    panel(canvas, kChooserX, kChooserY, kChooserW, kChooserH);
    TextStyle title = lineStyle(Font::Title, kWhite, HAlign::Center);
    title.maxWidth = kChooserW - 40;
    canvas.drawText(tr(app_, "Duel against the computer", "Dvoboj z računalnikom"),
                    kChooserX + kChooserW / 2, kChooserY + 46, title);
    TextStyle head = lineStyle(Font::Dialog, kInk);
    head.maxWidth = kChooserW - 60;
    canvas.drawText(tr(app_, "Game type (keys 1, 4)", "Vrsta igre (tipki 1, 4)"), kChooserX + 30,
                    kTypeY - 40, head);
    canvas.drawText(tr(app_, "Strength (arrow keys)", "Moč (puščice)"), kChooserX + 30,
                    kStrengthY - 40, head);
    static const char* const kAbout[3][2] = {
        {"Enters the highest score of each turn.", "Vpiše najvišji rezultat vsake poteze."},
        {"Best play, with a slip now and then.", "Najboljša igra, z občasno napako."},
        {"The best play the game knows.", "Najboljša igra, ki jo igra pozna."}};
    // Picks the row of kAbout, so the rows must stand in the order of the strengths, 0 to 2, the
    // same numbers that the strength buttons store.
    const int s = app_.duel.DuelChoiceStrength;
    TextStyle about = lineStyle(Font::Small, Color{70, 76, 90}, HAlign::Center);
    about.maxWidth = kChooserW - 60;
    canvas.drawText(tr(app_, kAbout[s][0], kAbout[s][1]), kChooserX + kChooserW / 2,
                    kStrengthY + kChoiceH + 30, about);
    // beginDuel() sets the boards up anew without asking, so the panel gives the warning
    // beforehand.
    if (game::duelRunning(app_)) {
        TextStyle warn = lineStyle(Font::Small, Color{170, 50, 40}, HAlign::Center);
        warn.maxWidth = kChooserW - 60;
        canvas.drawText(tr(app_, "The duel under way ends.", "Dvoboj, ki teče, se konča."),
                        kChooserX + kChooserW / 2, kButtonsY - 30, warn);
    }
}

DuelChoice::DuelChoice(App& app, Kind kind, int k)
    : GameControl(kind == Kind::Type       ? "DuelChooseType"
                  : kind == Kind::Strength ? "DuelChooseStrength"
                  : kind == Kind::Start    ? "DuelChooseStart"
                                           : "DuelChooseCancel",
                  app),
      kind_(kind),
      k_(k) {
    depth = kDepthChoice;
    index = k;
    height = kChoiceH;
    switch (kind_) {
        case Kind::Type:
            width = 250;
            // The two buttons span 90 to 340 and 380 to 630, which leaves 30 on either side of a
            // panel that runs from 60 to 660.
            x = kChooserX + 30 + 290 * static_cast<float>(k);
            y = kTypeY;
            break;
        case Kind::Strength:
            width = 170;
            // Three buttons start at 90, 275 and 460 with gaps of 15, and the last ends at 630
            // like the row above.
            x = kChooserX + 30 + 185 * static_cast<float>(k);
            y = kStrengthY;
            break;
        case Kind::Start:
        case Kind::Cancel:
            width = 250;
            // Cancel stands on the left at 90 and Start on the right at 380, in line with the two
            // type buttons.
            x = kChooserX + 30 + (kind_ == Kind::Start ? 290 : 0);
            y = kButtonsY;
            break;
    }
}

void DuelChoice::onStep() {
    // The size stays as it is while hidden, so onRelease() has to test DuelChooser for itself.
    visible = app_.duel.DuelChooser == 1;
}

bool DuelChoice::chosen() const {
    const DuelState& d = app_.duel;
    // Button 0 stands for type 1 and button 1 for type 4; onRelease() stores by the same rule.
    if (kind_ == Kind::Type) return d.DuelChoiceType == (k_ == 0 ? 1 : 4);
    if (kind_ == Kind::Strength) return d.DuelChoiceStrength == k_;
    // Start always counts as chosen and Cancel never does; onDraw() leaves the gold ring off
    // Start.
    return kind_ == Kind::Start;
}

bool DuelChoice::onRelease(float, float) {
    DuelState& d = app_.duel;
    if (d.DuelChooser != 1) return false;
    switch (kind_) {
        case Kind::Type:
            d.DuelChoiceType = k_ == 0 ? 1 : 4;
            break;
        case Kind::Strength:
            d.DuelChoiceStrength = k_;
            break;
        case Kind::Start:
            chooserStart(app_);
            break;
        case Kind::Cancel:
            d.DuelChooser = 0;
            break;
    }
    return true;
}

void DuelChoice::onDraw(Canvas& canvas) {
    if (!visible) return;
    const bool on = chosen();
    const Color body = kind_ == Kind::Start ? Color{40, 120, 64}
                       : on                 ? kNavy
                                            : Color{226, 222, 210};
    canvas.fillRect(x + 3, y + 5, width, height, Color{0, 0, 0}, 0.25f);
    canvas.fillRect(x, y, width, height, body, 1);
    if (on && kind_ != Kind::Start) game::drawRing(canvas, x, y, width, height, 4, kGold);
    std::string label;
    switch (kind_) {
        case Kind::Type:
            label =
                k_ == 0 ? tr(app_, "1 column", "1 stolpec") : tr(app_, "4 columns", "4 stolpci");
            break;
        case Kind::Strength:
            label = game::duelStrengthName(app_, k_);
            break;
        case Kind::Start:
            label = tr(app_, "Start (Enter)", "Začni (Enter)");
            break;
        case Kind::Cancel:
            label = tr(app_, "Cancel (Esc)", "Prekliči (Esc)");
            break;
    }
    TextStyle s =
        lineStyle(Font::Dialog, on || kind_ == Kind::Start ? kWhite : kInk, HAlign::Center);
    s.maxWidth = width - 16;
    canvas.drawText(label, x + width / 2, y + height / 2, s);
}

// ---- the end of a duel

DuelEnd::DuelEnd(App& app) : GameControl("DuelEnd", app) {
    depth = kDepthPanel;
    width = height = 0;
}

void DuelEnd::onStep() {
    const bool open = app_.duel.DuelEndShown == 1;
    width = open ? kScreenW : 0;
    height = open ? kScreenH : 0;
}

bool DuelEnd::onRelease(float, float) {
    if (!modal()) return false;
    // Just the panel goes: DuelOn and DuelOver stay set, so the score panel keeps showing both
    // totals.
    app_.duel.DuelEndShown = 0;
    return true;
}

bool DuelEnd::onKey(int code) {
    if (!modal()) return false;
    if (code == keys::Enter || code == keys::Space || code == keys::Escape)
        app_.duel.DuelEndShown = 0;
    // Other keys are taken too, so they do nothing to the table behind the panel.
    return true;
}

void DuelEnd::onDraw(Canvas& canvas) {
    if (!modal()) return;
    const DuelState& d = app_.duel;
    canvas.fillRect(0, 0, kScreenW, kScreenH, Color{6, 10, 18}, 0.6f);
    panel(canvas, kEndX, kEndY, kEndW, kEndH);
    TextStyle title = lineStyle(Font::Title, kWhite, HAlign::Center);
    title.maxWidth = kEndW - 40;
    canvas.drawText(tr(app_, "Duel over", "Konec dvoboja"), kEndX + kEndW / 2, kEndY + 46, title);
    // Each column is (600 - 60) / 2 = 270 wide, so the centres lie at 225 and 495, and the divider
    // drawn below stands midway at 360.
    const float colW = (kEndW - 60) / 2;
    const struct {
        std::string name;
        int total;
        Color accent;
    } sides[2] = {{tr(app_, "You", "Ti"), d.DuelPlayerTotal, Color{150, 110, 20}},
                  {std::string(tr(app_, "Computer", "Računalnik")) + " · " +
                       game::duelStrengthName(app_, d.DuelStrength),
                   d.DuelComputerTotal, Color{30, 110, 170}}};
    for (int i = 0; i < 2; ++i) {
        const float cx = kEndX + 30 + colW * static_cast<float>(i) + colW / 2;
        TextStyle name = lineStyle(Font::Dialog, sides[i].accent, HAlign::Center);
        name.maxWidth = colW - 10;
        canvas.drawText(sides[i].name, cx, kEndY + 140, name);
        TextStyle total = lineStyle(Font::Result, kInk, HAlign::Center);
        total.maxWidth = colW - 10;
        canvas.drawText(std::to_string(sides[i].total), cx, kEndY + 225, total);
    }
    canvas.fillRect(kEndX + kEndW / 2 - 1, kEndY + 120, 2, 150, Color{200, 196, 186}, 1);
    TextStyle line = lineStyle(Font::Dialog, kInk, HAlign::Center);
    line.maxWidth = kEndW - 40;
    line.maxLines = 2;
    canvas.drawText(verdict(app_), kEndX + kEndW / 2, kEndY + 330, line);
    TextStyle note = lineStyle(Font::Small, Color{70, 76, 90}, HAlign::Center);
    note.maxWidth = kEndW - 40;
    canvas.drawText(tr(app_, "A duel is not kept in the results.#A tap or Enter closes this.",
                       "Dvoboj ne gre med rezultate.#Dotik ali Enter zapre okno."),
                    kEndX + kEndW / 2, kEndY + 415, note);
}

}  // namespace zubrel

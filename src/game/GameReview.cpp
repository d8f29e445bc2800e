/*
 * Compares the recorded moves of a game with the strategy engine's choices and lists the costliest
 * differences in a panel. A tap or the R key toggles the panel; opening it composes the text into
 * the game state's ReviewText, and drawing splits that text at each '#' into blocks. If the engine
 * is still loading, a waiting message is shown and onStep composes again once the engine is there
 * or its table is known to be missing.
 */
#include "game/GameReview.h"

#include <cstdio>

#include "core/shell/Text.h"
#include "game/BestPlay.h"
#include "strategy/Review.h"

namespace zubrel {
namespace {

using strategy::Action;

constexpr float kButtonX = 548, kButtonY = 500, kButtonW = 150, kButtonH = 50;
constexpr float kPanelX = 24, kPanelY = 600, kPanelW = 672, kPanelH = 600;

struct Words {
    const char* en;
    const char* sl;
};
// Indexed by table row, so the empty entries must stay: without the ones at 6 and 9, row 10 would
// no longer read "Tris".
constexpr Words kRowNames[17] = {{"Ones", "Enke"},
                                 {"Twos", "Dvojke"},
                                 {"Threes", "Trojke"},
                                 {"Fours", "Štirke"},
                                 {"Fives", "Petke"},
                                 {"Sixes", "Šestke"},
                                 {"", ""},
                                 {"Maximum", "Maksimum"},
                                 {"Minimum", "Minimum"},
                                 {"", ""},
                                 {"Tris", "Tris"},
                                 {"Straight", "Straight"},
                                 {"Full", "Full"},
                                 {"Poker", "Poker"},
                                 {"Zubrel", "Zubrel"},
                                 {"", ""},
                                 {"", ""}};
constexpr Words kColumnNames[4] = {
    {"Down", "Dol"}, {"Optional", "Poljubno"}, {"Up", "Gor"}, {"Mark", "Napoved"}};

// Rounds to one decimal and uses a decimal comma in Slovene: 12.34 becomes "12.3" or "12,3".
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

// A null mask lists all five dice. With a mask only the marked ones appear: dice 4 4 6 2 1 with
// the first two marked give "4 4", and no marks give an empty string, which choice() relies on.
std::string faces(const strategy::Position& p, const std::array<bool, 5>* only) {
    std::string out;
    for (int i = 0; i < 5; ++i) {
        if (only && !(*only)[i]) continue;
        if (!out.empty()) out += ' ';
        out += std::to_string(p.dice[i]);
    }
    return out;
}

// Row and column index the name tables unchecked, so this suits only actions that name a cell;
// choice() doesn't call it for a roll.
std::string cell(const App& app, const Action& a) {
    const Words& r = kRowNames[a.row];
    const Words& c = kColumnNames[a.column];
    return std::string(tr(app, r.en, r.sl)) + " (" + tr(app, c.en, c.sl) + ")";
}

// What was done, in the past ("you kept 4 4") or as advice ("keep 4 4 6").
std::string choice(const App& app, const strategy::Position& p, const Action& a, bool done) {
    switch (a.kind) {
        case Action::Kind::Roll: {
            const std::string kept = faces(p, &a.hold);
            if (kept.empty()) {
                // With no die kept, "you kept" would have nothing after it, so this case has its
                // own wording.
                return done ? tr(app, "you rolled all five", "vrgel si vseh pet")
                            : tr(app, "roll all five", "vrzi vseh pet");
            }
            return std::string(done ? tr(app, "you kept ", "obdržal si ")
                                    : tr(app, "keep ", "obdrži ")) +
                   kept;
        }
        case Action::Kind::Enter:
            return std::string(done ? tr(app, "you entered ", "vpisal si v ")
                                    : tr(app, "enter ", "vpiši v ")) +
                   cell(app, a);
        case Action::Kind::Announce:
            return std::string(done ? tr(app, "you announced ", "napovedal si ")
                                    : tr(app, "announce ", "napovej ")) +
                   cell(app, a);
    }
    return {};
}

strategy::Move moveOf(const GameMove& m, int gameType) {
    strategy::Move out;
    out.before.gameType = gameType;
    out.before.table = m.table;
    out.before.dice = m.dice;
    out.before.free = m.free;
    out.before.rolls = m.rolls;
    // Recorded kinds are 0 for a roll and 1 for an entry; any other number is taken as an
    // announcement.
    out.chosen.kind = m.kind == 0   ? Action::Kind::Roll
                      : m.kind == 1 ? Action::Kind::Enter
                                    : Action::Kind::Announce;
    // A die that wasn't free counts as held: free flags 0 0 1 1 1 mark the first two dice as kept.
    // The position before the move takes the same flags unchanged.
    for (int i = 0; i < 5; ++i) out.chosen.hold[i] = m.free[i] == 0;
    out.chosen.column = m.column;
    out.chosen.row = m.row;
    return out;
}

}  // namespace

GameReview::GameReview(App& app) : GameControl("GameSaveReview", app) {
    depth = -100;  // before the screen's own controls: its panel covers them
    x = kButtonX;
    y = kButtonY;
    width = kButtonW;
    height = kButtonH;
}

void GameReview::onStep() {
    if (waiting_) {
        BestPlay& bp = game::loadBestPlay(app_);
        if (bp.engine() || bp.missing()) {
            // Lowered before composing, since compose() raises it again itself if it still has to
            // wait. A missing table also ends the wait, so that its message can replace the
            // waiting one.
            waiting_ = false;
            compose();
        }
    }
    // Open, the whole screen is the panel: a tap anywhere closes it.
    x = open_ ? 0 : kButtonX;
    y = open_ ? 0 : kButtonY;
    width = open_ ? 720 : kButtonW;
    height = open_ ? 1280 : kButtonH;
}

// The coordinates don't matter: onStep sizes the control to the button when closed and to the
// whole screen when open.
bool GameReview::onRelease(float, float) {
    toggle();
    return true;
}

bool GameReview::onKey(int code) {
    if (code != 'R') return false;
    toggle();
    return true;
}

// The text is composed afresh at each opening, so it follows the moves, total and language of that
// moment.
void GameReview::toggle() {
    open_ = !open_;
    if (!open_) {
        app_.game.ReviewText.clear();
        return;
    }
    compose();
}

void GameReview::compose() {
    GameState& g = app_.game;
    BestPlay& bp = game::loadBestPlay(app_);
    const strategy::Strategy* engine = bp.engine();
    if (!engine) {
        // Checked before waiting_ is raised, because a missing table gives nothing to wait for.
        if (bp.missing()) {
            g.ReviewText = tr(app_, "The best-play table is missing: reinstall the game.",
                              "Tabela najboljše igre manjka: znova namesti igro.");
            return;
        }
        waiting_ = true;
        g.ReviewText = tr(app_, "Working out the best play...", "Računam najboljšo igro ...");
        return;
    }
    std::vector<strategy::Move> moves;
    // The moves keep their recorded order, and the game's type is added to each one, as a GameMove
    // isn't asked for it.
    for (const GameMove& m : g.Moves) moves.push_back(moveOf(m, g.GameType));
    const strategy::GameReview r = strategy::reviewGame(*engine, g.GameType, moves);
    std::string text;
    // Tested before the list of costly moves: with nothing recorded, an empty list says nothing
    // about how well the game was played.
    if (moves.empty()) {
        text = tr(app_,
                  "The choices of this game were not followed:#it was continued from an "
                  "earlier run.",
                  "Izbire te igre niso bile zabeležene:#igra je bila nadaljevana iz prejšnjega "
                  "zagona.");
    } else if (r.costliest.empty()) {
        text = tr(app_, "Every choice was the best one.", "Vsaka izbira je bila najboljša.");
    }
    int n = 0;
    for (const strategy::CostlyMove& c : r.costliest) {
        // The separator is added only between blocks, so the first move doesn't leave an empty
        // block at the top.
        if (!text.empty()) text += "#";
        const strategy::Position& p = c.move.before;
        // A finished line reads, for example, "1. Dice 4 4 6 2 1 after roll 1: you kept 4 4; best:
        // keep 4 4 6 - 1.5 points lost".
        text += std::to_string(++n) + ". " + tr(app_, "Dice ", "Kocke ") + faces(p, nullptr) +
                tr(app_, " after roll ", " po metu ") + std::to_string(p.rolls) + ": " +
                choice(app_, p, c.move.chosen, true) + "; " + tr(app_, "best: ", "najbolje: ") +
                choice(app_, p, c.best, false) + " - " + points(app_, c.lost) +
                tr(app_, " points lost", " točk izgubljenih");
    }
    // Only the one-column game is worded as an exact expectation; for the other type the figure is
    // called an estimate.
    const bool exact = g.GameType == 1;
    text += "#" + std::string(tr(app_, "Your total ", "Tvoj seštevek ")) +
            std::to_string(g.Result) +
            (exact ? tr(app_, ", best play expects ", ", najboljša igra pričakuje ")
                   : tr(app_, ", best play estimates ", ", najboljša igra oceni ")) +
            points(app_, r.bestFromStart);
    g.ReviewText = text;
}

void GameReview::onDraw(Canvas& canvas) {
    if (!open_) {
        canvas.fillRect(kButtonX, kButtonY, kButtonW, kButtonH, Color{20, 60, 40}, 0.95f);
        canvas.drawText(tr(app_, "Review (R)", "Pregled (R)"), kButtonX + kButtonW / 2,
                        kButtonY + kButtonH / 2,
                        lineStyle(Font::Small, Color{255, 255, 255}, HAlign::Center));
        return;
    }
    // Dims the full 720 by 1280 area, the same area that takes the closing tap.
    canvas.fillRect(0, 0, 720, 1280, Color{0, 0, 0}, 0.5f);
    canvas.fillRect(kPanelX, kPanelY, kPanelW, kPanelH, Color{15, 30, 25}, 0.97f);
    TextStyle title = lineStyle(Font::Title, Color{255, 255, 255}, HAlign::Left);
    canvas.drawText(tr(app_, "Review", "Pregled"), kPanelX + 20, kPanelY + 40, title);
    // One block of up to three wrapped lines for each move, and one for the totals.
    TextStyle body;
    body.font = Font::Small;
    body.color = Color{255, 255, 255};
    body.maxWidth = kPanelW - 40;
    body.maxLines = 3;
    // Blocks are 104 apart, which leaves 8 units between two of full height.
    body.maxHeight = 96;
    const std::string& text = app_.game.ReviewText;
    float ty = kPanelY + 96;
    // The last block ends at the text's size, which puts from one past it and stops the loop. For
    // "a#b" from runs 0, 2, 4 and draws "a" and "b"; an empty text passes once with an empty
    // block.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t hash = text.find('#', from);
        const std::size_t to = hash == std::string::npos ? text.size() : hash;
        canvas.drawText(text.substr(from, to - from), kPanelX + 20, ty, body);
        ty += 104;
        from = to + 1;
    }
    canvas.drawText(tr(app_, "Tap anywhere to close", "Dotik kjerkoli zapre"),
                    kPanelX + kPanelW / 2, kPanelY + kPanelH - 30,
                    lineStyle(Font::Small, Color{160, 200, 170}, HAlign::Center));
}

}  // namespace zubrel

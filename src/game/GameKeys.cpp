#include "game/GameKeys.h"

#include <memory>

#include "game/Dice.h"
#include "game/GameLayout.h"
#include "game/GameNames.h"
#include "game/Rings.h"
#include "game/Table.h"
#include "platform/Keys.h"

namespace zubrel {

GameKeys::GameKeys(App& app) : GameControl("GameKeys", app) {
    width = height = 0;  // takes no taps
    // keys stand for taps, which find their own way: they are heard over every shade
    depth = kDepthApp;
}

void GameKeys::onCreate() {
    frame_ = &engine().add(std::make_unique<FocusFrame>(app_, *this));
}

// A cell the frame may rest on: one that is drawn on the screen and takes taps.
bool GameKeys::cellShown(int column, int row) const {
    if (isSumRow(row)) return false;
    const Control* c = app_.engine.findFirst(cellName(column, row));
    if (!c || !c->visible) return false;
    float x, y, w, h;
    app_.engine.tapArea(*c, x, y, w, h);
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= kScreenW && y + h <= kScreenH;
}

// Entries and undos come from keys, taps and the toolbar alike: the frame follows the
// counts, not the key that moved them.
void GameKeys::followTheTurn() {
    const GameState& g = app_.game;
    if (!seen_) {
        seen_ = true;  // the screen has just set up its game
    } else if (g.GamesSetUp != game_) {
        column_ = row_ = endedColumn_ = endedRow_ = -1;
    } else if (g.NumberEnters > enters_) {
        endedColumn_ = column_;
        endedRow_ = row_;
        column_ = row_ = -1;
    } else if (g.NumberEnters < enters_) {
        if (endedColumn_ >= 0) {
            column_ = endedColumn_;
            row_ = endedRow_;
        }
        endedColumn_ = endedRow_ = -1;
    }
    game_ = g.GamesSetUp;
    enters_ = g.NumberEnters;
}

void GameKeys::onStep() {
    followTheTurn();
    if (focused() && !cellShown(column_, row_)) column_ = row_ = -1;
}

void GameKeys::newGame(bool otherType) {
    int type = app_.game.GameType;
    if (otherType) type = type == 1 ? 4 : 1;
    const std::string n = std::to_string(type);
    if (!app_.engine.tapFromKey("ToolbarGameNewN" + n))
        app_.engine.tapFromKey("ToolbarGameNewType" + n);
}

// The first press shows the frame on the first cell; then it steps to the next shown
// cell that way and stays at the table's edge.
void GameKeys::move(int dColumn, int dRow) {
    if (!focused()) {
        for (int c = 0; c < kColumns && !focused(); ++c) {
            for (int r = 0; r < kRows; ++r) {
                if (cellShown(c, r)) {
                    column_ = c;
                    row_ = r;
                    break;
                }
            }
        }
        return;
    }
    int c = column_ + dColumn, r = row_ + dRow;
    while (c >= 0 && c < kColumns && r >= 0 && r < kRows) {
        if (cellShown(c, r)) {
            column_ = c;
            row_ = r;
            return;
        }
        c += dColumn;
        r += dRow;
    }
}

bool GameKeys::onKey(int code) {
    Engine& e = app_.engine;
    switch (code) {
        case keys::Left:
        case keys::Right:
        case keys::Up:
        case keys::Down:
            // the frame walks the table only while nothing stands over it
            if (!e.covered(*frame_))
                move(code == keys::Left    ? -1
                     : code == keys::Right ? 1
                                           : 0,
                     code == keys::Up     ? -1
                     : code == keys::Down ? 1
                                          : 0);
            return true;
        case keys::Enter:
            if (focused()) {
                e.tapFromKey(cellName(column_, row_));
                // an entry ends the turn and the frame with it; a refused one keeps it
                followTheTurn();
                return true;
            }
            e.tapFromKey("ButtonRoll");
            return true;
        case keys::Space:
            e.tapFromKey("ButtonRoll");
            return true;
        case keys::Backspace:
        case keys::Undo:
            if (!e.tapFromKey("ToolbarGameUndoN")) e.tapFromKey("ToolbarGameUndo");
            followTheTurn();
            return true;
        case 'N':
        case 'N' | keys::Shift:
            newGame(code != 'N');
            followTheTurn();
            return true;
        case keys::Escape:
            // the frame goes, and Escape goes on back as it would anywhere
            column_ = row_ = -1;
            return false;
        default:
            if (code < '1' || code >= '1' + kDice) return false;
            e.tapFromKey(diceName(code - '1'));
            return true;
    }
}

GameKeys::FocusFrame::FocusFrame(App& app, const GameKeys& keys)
    : GameControl("GameKeysFrame", app), keys_(keys) {
    width = height = 0;  // takes no taps
    depth = layout::kDepthTable - 5;
}

// An orange frame edged dark outside and light inside, so it shows on every theme's
// paper and on the planet field alike.
void GameKeys::FocusFrame::onDraw(Canvas& canvas) {
    if (!keys_.focused() || app_.shell.MenuExt != 0) return;
    const Control* c = app_.engine.findFirst(cellName(keys_.focusColumn(), keys_.focusRow()));
    if (!c) return;
    float x, y, w, h;
    app_.engine.tapArea(*c, x, y, w, h);
    game::drawRing(canvas, x - 8, y - 8, w + 16, h + 16, 2, Color{20, 30, 60});
    game::drawRing(canvas, x - 6, y - 6, w + 12, h + 12, 6, Color{230, 90, 20});
    game::drawRing(canvas, x, y, w, h, 2, Color{255, 255, 255});
}

}  // namespace zubrel

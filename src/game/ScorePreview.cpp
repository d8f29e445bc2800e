#include "game/ScorePreview.h"

#include "game/Scoring.h"
#include "game/Table.h"

namespace zubrel {

std::optional<int> game::scorePreview(App& app, int column, int row) {
    const GameState& g = app.game;
    if (app.settings.SettingsScorePreview != 1) return std::nullopt;
    if (g.NumberRolls <= 0 || g.DiceRolling != 0 || !(g.GameType == 4 || column == 1)) {
        return std::nullopt;
    }
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows || isSumRow(row)) {
        return std::nullopt;
    }
    if (g.MainTable[column][row] != kCodeOpen) return std::nullopt;
    for (int face : g.DiceTable) {
        if (face < 1 || face > 6) return std::nullopt;
    }
    // The rules score into the game itself: they run on it, and it is put back whole.
    const GameState kept = g;
    game::scoreRow(app, column, row);
    const int score = app.game.MainTable[column][row];
    app.game = kept;
    return score;
}

}  // namespace zubrel

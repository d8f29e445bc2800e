#pragma once
// The game under way kept in a file of its own, so that a game cut short by a crash or
// the system ending the program can be continued at the next start, undo included.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/App.h"

namespace zubrel {

inline constexpr const char* kRunningGameFile = "Zubrel.run";

// Everything of the running game a restart needs; the dice are kept only when settled.
struct RunningGame {
    using TableCells = std::array<std::array<int, 17>, 4>;
    using Dice = std::array<int, 5>;
    int GameType = 4;
    TableCells MainTable{};
    TableCells MainTableBackup{};
    TableCells MainTableBackupNapoved{};
    TableCells MainTableBackupVpisPoNapovedi{};
    int Result = 0;
    int ResultBackup = 0;
    int NumberEnters = 0;
    int Napoved = 0;
    int VpisNapoved = 0;
    int UndoEnable = 0;
    Dice DiceTable{-1, -1, -1, -1, -1};
    Dice DiceTableP{-1, -1, -1, -1, -1};
    Dice DiceTableF{-1, -1, -1, -1, -1};
    Dice DiceTableRollEnable{1, 1, 1, 1, 1};
    Dice DiceTableBackup{-1, -1, -1, -1, -1};
    Dice DiceTableBackupP{-1, -1, -1, -1, -1};
    Dice DiceTableBackupF{-1, -1, -1, -1, -1};
    Dice DiceTableRollEnableBackup{1, 1, 1, 1, 1};
    int NumberRolls = 0;
    int NumberRollsBackup = 0;
    // The tournament game it counts for, 0 when none.
    int TournamentGameID = 0;
    int TournamentIForGame = -1;
    // Whose game it is: the player current when it was written. 0 in a file of the first
    // version, which did not say; such a game is the current player's, and no tournament
    // game, since nothing tells whose tournament game it was.
    int PlayerZPN = 0;
    std::string PlayerName;
    // 1 once a hint was shown in it; written only then, as a last line "HintShown=1".
    int HintShown = 0;

    bool operator==(const RunningGame&) const = default;

    static RunningGame capture(const App& app);
    // The table, the dice and the counters; the tournament game apart, once the player
    // has chosen to continue.
    void apply(App& app) const;
    void applyTournament(App& app) const;
    // Nothing rolled or entered yet: nothing to lose.
    bool blank() const { return NumberEnters == 0 && NumberRolls == 0 && Napoved == 0; }
    bool complete() const { return NumberEnters >= GameType * 13; }

    std::string serialize() const;
    // Nothing when the text is not a whole, consistent game as serialize() writes it.
    static std::optional<RunningGame> parse(std::string_view text);
};

enum class RunningGameFound { None, Game, Damaged };

namespace game {

// Reads the file; a damaged one is removed.
RunningGameFound readRunningGame(App& app, RunningGame& out);
// Writes the game, or removes the file when there is nothing left to continue.
void keepRunningGame(App& app, const RunningGame& game);
void forgetRunningGame(App& app);

}  // namespace game

}  // namespace zubrel

#pragma once
#include <random>

#include "core/Fields.h"
#include "core/state/GameState.h"

namespace zubrel {

// A duel against the computer: the player and the computer take turns, each on a table of
// their own. The screen shows one of the two boards in GameState; the other waits here.
struct DuelState {
    enum Strength { Greedy = 0, Good = 1, Best = 2 };
    // 1 while the table on the screen belongs to a duel, from its start until a new game:
    // such a table is never kept, saved or sent.
    int DuelOn = 0;
    int DuelStrength = Best;
    int DuelTurn = 0;      // 0 the player's, 1 the computer's
    int DuelOver = 0;      // both tables full
    int DuelEndShown = 0;  // the closing panel with both totals is open
    int DuelPlayerTotal = 0;
    int DuelComputerTotal = 0;
    int DuelPlayerEnters = 0;
    int DuelComputerEnters = 0;
    // The choice of a duel's game type and strength, open on the game screen.
    int DuelChooser = 0;
    int DuelChoiceType = 1;
    int DuelChoiceStrength = Best;
    // 1 when the menu's Duel entry was tapped: the game screen opens the choice.
    int DuelAsked = 0;
    // A new game asked for during a duel, waiting for the answer to "Leave the duel?".
    int DuelNewTypeAsked = 0;
    // Quitting during a duel asks first, since it is not kept.
    int DuelQuitQuestion = -1;
    int DuelQuitAnyway = 0;
    // The board not on the screen now: the computer's on the player's turn and back.
    GameState away;
    // Where the good strength's slips come from, seeded from the dice at the duel's start.
    std::mt19937 noise;

    void describe(Fields& f) const {
        f.add("DuelOn", DuelOn);
        f.add("DuelStrength", DuelStrength);
        f.add("DuelTurn", DuelTurn);
        f.add("DuelOver", DuelOver);
        f.add("DuelEndShown", DuelEndShown);
        f.add("DuelPlayerTotal", DuelPlayerTotal);
        f.add("DuelComputerTotal", DuelComputerTotal);
        f.add("DuelChooser", DuelChooser);
        f.add("DuelChoiceType", DuelChoiceType);
        f.add("DuelChoiceStrength", DuelChoiceStrength);
        f.add("DuelPlayerEnters", DuelPlayerEnters);
        f.add("DuelComputerEnters", DuelComputerEnters);
    }
};

}  // namespace zubrel

#pragma once
// The current player and the other players kept on the device for one-tap switching.
#include "core/App.h"

namespace zubrel {

namespace accounts {

// Removes one entry of the other players: the one at place, or with place -1 the last
// one whose number is zpn. Later entries move up; the last place is emptied.
void removeOtherPlayer(App& app, int zpn, int place);
// Pushes the current player into the list at its name's place, evicting the entry
// pushed longest ago when the list is full.
void pushOtherPlayer(App& app);
// Makes the entry at place current, pushes the previous registered player into the
// list and writes the settings.
void pickOtherPlayer(App& app, int place);

// A tournament game started and not saved yet: it is the current player's alone.
bool tournamentGameUnderWay(const App& app);
// Before the current player becomes the player numbered zpn: another player cannot go on
// with the tournament game under way, so it ends and the game on the table is an
// ordinary one.
void quitTournamentGameForSwitch(App& app, int zpn);

}  // namespace accounts

}  // namespace zubrel

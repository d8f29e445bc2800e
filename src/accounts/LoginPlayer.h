#pragma once
// Making a player whom the service has found or registered the current player, and
// handing the device's unregistered results to that player.
#include <string>

#include "core/App.h"
#include "net/PlayerReplies.h"

namespace zubrel {

namespace accounts {

// The found player becomes current under the typed name and password; the previous
// registered player moves into the list of other players.
void logIn(App& app, const FoundPlayer& found);
// The newly registered player becomes current with the player number of the reply.
void takeRegistration(App& app, int zpn);
// Asks whether the unregistered results go to the current player, unless there are none;
// the answer counts on whatever screen is shown when it comes.
void askMigrateUnregistered(App& app);
// Gives every local result of player -1 the current player's number and name.
void migrateUnregistered(App& app);

}  // namespace accounts

}  // namespace zubrel

#pragma once
// Making a player whom the service has found or registered the current player, and
// handing the device's unregistered results to that player.
#include <string>

#include "core/App.h"
#include "net/PlayerReplies.h"

namespace zubrel {

// The found player becomes current under the typed name and password; the previous
// registered player moves into the list of other players.
void script_PlayerLogin(App& app, const FoundPlayer& found);
// The newly registered player becomes current with the player number of the reply.
void script_PlayerRegister(App& app, int zpn);
// Asks whether the unregistered results go to the current player; returns the question's
// id, or -1 when there are none and nothing is asked.
int script_PlayerMigrateUnregisteredDialog(App& app);
// Gives every local result of player -1 the current player's number and name.
void script_PlayerMigrateUnregistered(App& app);

}  // namespace zubrel

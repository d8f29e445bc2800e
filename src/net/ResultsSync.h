#pragma once
#include "core/App.h"

namespace zubrel {

// Positions 0..19 of each local list have a resend slot: type 1 in slots 0..19, type 4 in
// slots 20..39.
inline constexpr int kSyncSlotsPerList = 20;

namespace net {

// One upload pass: every game of a registered player among the first twenty of each local
// list is sent, its request id kept in the slot of its position; the replies count on any
// screen, and a slot sent again makes the older reply stale. Nothing without a network.
// A player whose password the device lacks, or whose proof the service refuses, gets no
// refusal per game: the pass shows one notice that the password is needed and asks the
// current player to log in; the games wait. While the keyring still looks for a player's
// password the pass waits for it.
void syncResults(App& app);
// Runs the pass that waited for the keyring once its lookups are answered; every frame.
void syncAfterKeyring(App& app);

// The password the device keeps for a player number: the current player's or an other
// player's; "" when it keeps none.
std::string passwordFor(const App& app, int zpn);

}  // namespace net

}  // namespace zubrel

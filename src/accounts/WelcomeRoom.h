#pragma once
// The welcome screen: greets the current player and leads to a game, the accounts, the
// settings and the help.
#include "core/App.h"

namespace zubrel {

void registerWelcomeRoom(App& app);
// Games of registered players still on the device, waiting for the next upload pass.
int gamesWaitingToBeSent(const App& app);

}  // namespace zubrel

#pragma once
// The welcome screen: greets the current player and leads to a game, the accounts, the
// settings and the help.
#include "core/App.h"

namespace zubrel {

void registerWelcomeRoom(App& app);
// Asks the canvas to paint the welcome screen's pictures in the frames before it (the
// intro's), rather than all in its first frame.
void prepareWelcomeScreen(App& app);
// Games of registered players still on the device, waiting for the next upload pass.
int gamesWaitingToBeSent(const App& app);

}  // namespace zubrel

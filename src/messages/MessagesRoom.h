#pragma once
// The messages screen: the held news one at a time, opening on the last one.
#include "core/App.h"

namespace zubrel {

void registerMessagesRoom(App& app);

namespace messages {

// Whether the service reported another set than the one the player last opened.
bool areNew(const App& app);
// What opening the screen does, from whichever control: show the last message and take the
// reported version as seen, kept in the file.
void open(App& app);

}  // namespace messages

}  // namespace zubrel

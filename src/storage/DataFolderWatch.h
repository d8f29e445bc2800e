#pragma once
// Writes of the data folder that the disk did not take: the player is told once, they are
// made again until the disk takes them, and quitting with some still unwritten asks first.
#include <string>

#include "core/App.h"

namespace zubrel {

// Frames between two tries of the unwritten changes: ten seconds.
inline constexpr long long kUnwrittenRetryFrames = 600;

// Adds the watch to the intro (it stays for the whole run) and asks it before quitting.
void registerDataFolderWatch(App& app);

namespace storage {

// Whether the game may end now: true when everything is stored (tried once more first) or
// the player said to quit all the same; otherwise it asks, and ends on a Yes.
bool mayQuit(App& app);
// One line for a game that ends with changes it could not store.
std::string unstoredLine(const App& app);

}  // namespace storage

}  // namespace zubrel

#pragma once
// The ranked lists of finished games kept on the device, in "Zubrel.sav".
#include <string>

#include "core/App.h"

namespace zubrel {

namespace storage {

// Reads the id counter and both local lists when the file exists.
void loadLocalResults(App& app);
// Ranks the game that has just ended into the list of its type and writes the file.
// False when the game is not among the best the list keeps; a registered player's game
// then waits for upload outside the list.
bool rankFinishedGame(App& app);
// The player number of the stored game with this local id, in a list or waiting.
std::string localResultPlayer(const App& app, int localGameId);
// Removes the record with this local id from whichever list holds it (the waiting games
// included); writes the file.
void deleteLocalResult(App& app, int localGameId);
void deleteLocalResult(App& app, const std::string& localGameId);
// Writes the id counter, the counts and every record of both lists.
void writeLocalResults(App& app);

}  // namespace storage

}  // namespace zubrel

#pragma once
// The ranked lists of finished games kept on the device, in "Zubrel.sav".
#include <string>

#include "core/App.h"

namespace zubrel {

// Reads the id counter and both local lists when the file exists.
void script_GameLoadLocal(App& app);
// Ranks the game that has just ended into the list of its type and writes the file.
void script_GameSaveLocal(App& app);
// Removes the record with this local id from whichever list holds it; writes the file.
void script_GameSaveLocalDelete(App& app, int localGameId);
void script_GameSaveLocalDelete(App& app, const std::string& localGameId);
// Writes the id counter, the counts and every record of both lists.
void script_GameSaveLocalToFile(App& app);

}  // namespace zubrel

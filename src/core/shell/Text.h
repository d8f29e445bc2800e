#pragma once
// Small text operations shared by many screens.
#include <string>

#include "core/App.h"

namespace zubrel {

// Removes the space characters at the end; blanks at the start and inside stay. A text
// made only of blanks comes back unchanged.
std::string script_trim(const std::string& text);
// The date of entry of the local (ResultOnline 0) or online (1) list of game type 1 or 4
// as day/month/year without leading zeros; "" for any other game type or entry.
std::string script_Date(const App& app, int entry, int gameType);
// A place written in its disc of the lists, disc pixels across: up to two digits in the
// place font, three in the small one, each taking a smaller size to stay inside the ring.
TextStyle placeStyle(int place, Color ink, float disc = 46);
// A player's level written in the small level ring of the lists.
TextStyle levelStyle(Color ink, float ring = 36);
// The label in the current language.
inline const char* tr(const App& app, const char* en, const char* sl) {
    return app.settings.SettingsLanguage == "SL" ? sl : en;
}

}  // namespace zubrel

#pragma once
// Small text operations shared by many screens.
#include <initializer_list>
#include <string>

#include "core/App.h"

namespace zubrel {

namespace core {

// Removes the space characters at the end; blanks at the start and inside stay. A text
// made only of blanks comes back unchanged.
std::string trim(const std::string& text);
// The date of entry of the local (ResultOnline 0) or online (1) list of game type 1 or 4
// as day/month/year without leading zeros; "" for any other game type or entry.
std::string entryDate(const App& app, int entry, int gameType);

}  // namespace core

// A place written in its disc of the lists, disc pixels across: every place from 1 to 999
// in the place font at one size, the one at which three digits stay inside the ring.
TextStyle placeStyle(int place, Color ink, float disc = 46);
// The size every one of the texts takes in the style's box: the smallest of their own, so
// that labels of one kind can share it (as maxSize).
float sharedSize(const Canvas& canvas, TextStyle style, std::initializer_list<const char*> texts);
// A player's level written in the small level ring of the lists.
TextStyle levelStyle(Color ink, float ring = 36);
// The label in the current language.
inline const char* tr(const App& app, const char* en, const char* sl) {
    return app.settings.SettingsLanguage == "SL" ? sl : en;
}

}  // namespace zubrel

#pragma once
// The game screen's words, in the current language.
#include <string>

#include "core/App.h"

namespace zubrel {

// The short name of a table row, written beside the cells.
std::string rowShortName(const App& app, int row);
// The same in the language asked for.
std::string rowShortName(int row, bool slovenian);
std::string justForFunLabel(const App& app);
// The row's whole name ("First sum") and how it scores, for the card beside the row names;
// the numbers are the scoring's own.
std::string rowName(int row, bool slovenian);
std::string rowRule(int row, bool slovenian);

}  // namespace zubrel

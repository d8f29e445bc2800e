#pragma once
// The game screen's words, in the current language.
#include <string>

#include "core/App.h"

namespace zubrel {

// The short name of a table row, written beside the cells.
std::string rowShortName(const App& app, int row);
std::string justForFunLabel(const App& app);

}  // namespace zubrel

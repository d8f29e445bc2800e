#pragma once
// What the help says about each of the seventeen rows of the score table.
#include <string>

#include "core/App.h"

namespace zubrel {

inline constexpr int kHelpRows = 17;

// n is the row number + 1 (1 Ones .. 17 Total sum); out of range gives "" or 0.
std::string helpRowName(const App& app, int n);
// "Help - ones" / "Pomoč - enke".
std::string helpRowTitle(const App& app, int n);
std::string helpRowExplanation(const App& app, int n);
std::string helpRowExample(int n);
// The vertical scale of the explanation's box and the height of "Example:" that follows.
float helpRowBoxScale(int n);
float helpRowExampleY(int n);

}  // namespace zubrel

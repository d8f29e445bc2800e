#pragma once
// The keyed bilingual status labels of the tournament and stars screens.
#include <string>

#include "core/App.h"

namespace zubrel {

// The label for key in the current language; "" for a key that has none.
std::string statusLabel(const App& app, const std::string& key);

namespace core {

// Draws the label for key at (x, y) with the caller's font, colour and alignment; a key
// that has no label draws nothing.
void drawText(const App& app, Canvas& canvas, float x, float y, const std::string& key,
              const TextStyle& style);

}  // namespace core

}  // namespace zubrel

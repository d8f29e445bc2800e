#pragma once
// Breaking a paragraph into lines that fit a width, and lower case for titles.
#include <string>

#include "platform/Canvas.h"

namespace zubrel {

// The words of text joined into lines no wider than width, separated by "#". A word wider
// than the width stands on its own line.
std::string helpWrap(const Canvas& canvas, const std::string& text, Font font, float width);
// Lower case of ASCII letters and of the Slovenian capitals Č, Š and Ž.
std::string helpLower(const std::string& text);

}  // namespace zubrel

#pragma once
// Lower case for titles.
#include <string>

namespace zubrel {

// Lower case of ASCII letters and of the Slovenian capitals Č, Š and Ž.
std::string helpLower(const std::string& text);

}  // namespace zubrel

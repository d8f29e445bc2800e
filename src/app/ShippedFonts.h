#pragma once
// The game draws its text in the DejaVu Sans it ships, found through a fonts.conf of its
// own beside the fonts rather than the system's, so that a phone or a system without
// fonts-dejavu-core (or with other fonts.conf rules) gives the same text.
#include <optional>
#include <string>

namespace zubrel {

// <programFolder>/../share/zubrel/fonts/fonts.conf when it is there.
std::optional<std::string> shippedFontsConf(const std::string& programFolder);

// Points fontconfig at the shipped fonts.conf, before anything asks it for a font. A
// FONTCONFIG_FILE already set is left as it is (a packager's or a test's choice); without
// a shipped one the system's fonts serve. Returns the fonts.conf in force, or "" for the
// system's.
std::string useShippedFonts();

}  // namespace zubrel

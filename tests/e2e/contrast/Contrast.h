#pragma once
// WCAG 2.x contrast of a drawn text against what lies behind it, measured on two pictures
// of one frame: as the player sees it, and drawn again with its texts left out.
#include <cstdint>
#include <string>
#include <vector>

namespace zubrel::contrast {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255
};

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(Rgb c);
// (L1 + 0.05) / (L2 + 0.05) with the lighter one above: 1 to 21.
double ratio(Rgb a, Rgb b);
// A colour at an opacity laid over another.
Rgb over(Rgb top, double alpha, Rgb under);

// An opaque picture, ARGB row by row.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    Rgb at(int x, int y) const;
};
// False with the reason when the file is no PNG.
bool loadPng(const std::string& path, Image& out, std::string& why);

struct Text {
    double x = 0, y = 0, w = 0, h = 0;
    Rgb color;
    double alpha = 1;
    // How far the text keeps from anything drawn beside it (an icon, a rule, a card's
    // edge); 0 when it makes no such promise.
    double clear = 0;
    int shown = -1;  // characters drawn before an ellipsis
    std::string font, fit, layer, text;
};
// The lines of a text report written by the driver's "texts" command.
bool loadTexts(const std::string& path, std::vector<Text>& out, std::string& why);

// The contrast the text's colour has over its background: taken under the pixels its
// glyphs changed (the whole box when they changed too few to tell), the ratio that all but
// the least readable tenth of them reach (a thin rule under a stroke is no fault); kCovered when it
// cannot be seen at all. What measure gives a text that something drawn later covers whole: nothing
// to read.
inline constexpr double kCovered = -1;
// Pixels in the boxes of texts drawn later are left out: their marks are not this text's.
double measure(const Image& shown, const Image& bare, const Text& text,
               const std::vector<const Text*>& later = {});

// The middle (by luminance) of what lies behind the text's box: for the report.
Rgb behind(const Image& bare, const Text& text);

// A mark that a text promised to keep clear of: a pixel of what lies behind its box grown by
// its clearance that stands out from the ground there (the middle colour of that area) by
// kMarkRatio or more. A row's faint stripe is no mark; an icon's ink, a rule or an edge is.
inline constexpr double kMarkRatio = 1.5;
struct Mark {
    int x = 0, y = 0;
    double ratio = 0;  // the strongest found
    int pixels = 0;    // how many stand out
};
// No mark (pixels 0) for a text that promises no clearance.
Mark nearestMark(const Image& bare, const Text& text);

}  // namespace zubrel::contrast

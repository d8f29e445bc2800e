#pragma once
// Small drawing helpers shared by the picture strips.
#include <cairo.h>

#include <string>

namespace zubrel::art {

struct Rgb {
    double r, g, b;
};

inline Rgb rgb255(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0};
}
void setColor(cairo_t* cr, Rgb c, double a = 1);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A soft shadow under a rounded shape: a few widening translucent layers.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double strength);
// Fills the shape laid out just before, or else the rectangle, from top to bottom.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom,
                      double a = 1);
// Text drawn with Cairo's toy font API, centred on cx, cy.
void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                 bool bold);

}  // namespace zubrel::art

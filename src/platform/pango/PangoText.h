#pragma once
// Lays texts out with Pango in DejaVu Sans and paints them with Cairo. Every text the
// game shows goes through fit(): a text wider than its box takes a smaller size of the
// same font down to a floor, then wraps at its blanks when the box has room for more
// lines, and only then is cut with an ellipsis.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

namespace zubrel {

struct FontRole {
    int size;  // pixels to the em
    bool bold;
};
FontRole fontRole(Font font);
// The smallest size a text of this font is shrunk to before it wraps or is cut.
int floorSize(Font font);

namespace pango {
struct Unref {
    void operator()(void* p) const { g_object_unref(p); }
};
struct FreeDesc {
    void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
};
struct DestroySurface {
    void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
};
using FontMap = std::unique_ptr<PangoFontMap, Unref>;
using Context = std::unique_ptr<PangoContext, Unref>;
using Layout = std::unique_ptr<PangoLayout, Unref>;
using FontDesc = std::unique_ptr<PangoFontDescription, FreeDesc>;
using Surface = std::unique_ptr<cairo_surface_t, DestroySurface>;
}  // namespace pango

class PangoText {
  public:
    // Throws std::runtime_error when DejaVu Sans cannot be found.
    PangoText();
    PangoText(const PangoText&) = delete;
    PangoText& operator=(const PangoText&) = delete;

    // A text laid out in its box, ready to paint.
    struct Laid {
        pango::Layout layout;
        TextBlock block;
        // The block's top-left corner in the layout's own coordinates, and how far its
        // ink reaches past the block on each side (for the size of the picture).
        int left = 0, top = 0, inkLeft = 0, inkRight = 0, inkAbove = 0, inkBelow = 0;
    };
    Laid fit(std::string_view text, const TextStyle& style) const;

    // The laid-out text painted in the colour, premultiplied ARGB; (dx, dy) is where the
    // picture's corner lies from the block's top-left corner.
    struct Painted {
        pango::Surface surface;
        int w = 0, h = 0, dx = 0, dy = 0;
    };
    Painted paint(const Laid& laid, Color color) const;

    // Widest line at the font's own size, and the distance between lines at that size.
    float naturalWidth(std::string_view text, Font font) const;
    float lineHeight(Font font) const { return static_cast<float>(lineHeight_[idx(font)]); }

  private:
    static int idx(Font f) { return static_cast<int>(f); }
    int lineHeightAt(Font font, int size) const;
    // A layout of the text at a size; width in pixels or -1, lines: wrap into at most
    // this many lines (0 leaves the text's own lines), ellipsize: cut what does not fit.
    pango::Layout make(const std::string& text, Font font, int size, int width, int lines,
                       bool ellipsize, HAlign align) const;

    pango::FontMap fontMap_;
    pango::Context context_;
    pango::FontDesc faces_[kFontCount];
    int lineHeight_[kFontCount] = {};
};

}  // namespace zubrel

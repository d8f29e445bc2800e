#include "platform/pango/PangoText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zubrel {
namespace {

// Sizes chosen to read at arm's length on a 720-wide portrait screen.
constexpr FontRole kRoles[kFontCount] = {
    {46, true},   // Title
    {34, false},  // ToolbarLarge
    {22, false},  // ToolbarSmall
    {30, true},   // Table
    {50, true},   // Result
    {30, true},   // Place
    {20, false},  // Date
    {26, false},  // Help
    {30, false},  // Dialog
    {22, false},  // Small
};

// "#" breaks lines; bytes that are not UTF-8 become replacement characters, so that a
// broken name from outside draws instead of upsetting the layout.
std::string prepare(std::string_view text) {
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    std::replace(out.begin(), out.end(), '#', '\n');
    return out;
}

// What a layout takes: its lines' advances across and their heights down, which is what
// boxes are measured by (the service's news check counts the same advances), and the
// reach of its ink, which may pass a pixel beyond, so that its picture holds all of it.
struct Extent {
    int x = 0, w = 0, y = 0, h = 0, lines = 0;
    int inkLeft = 0, inkRight = 0, inkTop = 0, inkBottom = 0;  // union with the lines
    bool ellipsized = false;
};

Extent extentOf(PangoLayout* layout) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    Extent e;
    e.x = logical.x;
    e.w = logical.width;
    e.y = logical.y;
    e.h = logical.height;
    const bool inked = ink.width > 0 && ink.height > 0;
    e.inkLeft = inked ? std::min(ink.x, e.x) : e.x;
    e.inkRight = inked ? std::max(ink.x + ink.width, e.x + e.w) : e.x + e.w;
    e.inkTop = inked ? std::min(ink.y, e.y) : e.y;
    e.inkBottom = inked ? std::max(ink.y + ink.height, e.y + e.h) : e.y + e.h;
    e.lines = pango_layout_get_line_count(layout);
    e.ellipsized = pango_layout_is_ellipsized(layout);
    return e;
}

// The characters a layout draws, those an ellipsis stands for left out.
int shownChars(PangoLayout* layout) {
    int n = 0;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (run && !(run->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS))
            n += run->item->num_chars;
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return n;
}

}  // namespace

FontRole fontRole(Font font) {
    return kRoles[static_cast<int>(font)];
}

int floorSize(Font font) {
    const int size = fontRole(font).size;
    return std::min(size, std::max(16, (size * 3 + 3) / 4));
}

PangoText::PangoText()
    : fontMap_(pango_cairo_font_map_new()),
      context_(pango_font_map_create_context(fontMap_.get())) {
    // Grey antialiasing and light hinting with whole-pixel advances, as the screen has no
    // fixed subpixel order and widths must add up the same wherever they are measured.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context_.get(), options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context_.get(), 72);

    for (int i = 0; i < kFontCount; ++i) {
        faces_[i].reset(pango_font_description_new());
        pango_font_description_set_family(faces_[i].get(), "DejaVu Sans");
        pango_font_description_set_weight(faces_[i].get(),
                                          kRoles[i].bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(faces_[i].get(), kRoles[i].size * PANGO_SCALE);
    }
    {
        pango::Unref unref;
        PangoFont* font = pango_font_map_load_font(fontMap_.get(), context_.get(), faces_[0].get());
        bool found = false;
        if (font) {
            pango::FontDesc d(pango_font_describe(font));
            const char* family = pango_font_description_get_family(d.get());
            found = family && g_ascii_strncasecmp(family, "DejaVu Sans", 11) == 0;
            unref(font);
        }
        if (!found) throw std::runtime_error("font DejaVu Sans not found (fonts-dejavu-core)");
    }
    for (int i = 0; i < kFontCount; ++i)
        lineHeight_[i] = lineHeightAt(static_cast<Font>(i), kRoles[i].size);
}

int PangoText::lineHeightAt(Font font, int size) const {
    pango::FontDesc d(pango_font_description_copy(faces_[idx(font)].get()));
    pango_font_description_set_absolute_size(d.get(), size * PANGO_SCALE);
    PangoFontMetrics* m = pango_context_get_metrics(context_.get(), d.get(), nullptr);
    const int h = pango_font_metrics_get_height(m);
    pango_font_metrics_unref(m);
    return (h + PANGO_SCALE - 1) / PANGO_SCALE;
}

pango::Layout PangoText::make(const std::string& text, Font font, int size, int width, int lines,
                              bool ellipsize, HAlign align) const {
    // Cutting is the last resort: a word wider than a whole line breaks there too.
    pango::Layout layout(pango_layout_new(context_.get()));
    PangoLayout* l = layout.get();
    pango::FontDesc d(pango_font_description_copy(faces_[idx(font)].get()));
    pango_font_description_set_absolute_size(d.get(), size * PANGO_SCALE);
    pango_layout_set_font_description(l, d.get());
    // Lines stand as far apart at every size as the font's own spacing says, scaled.
    const int pitch =
        size == fontRole(font).size ? lineHeight_[idx(font)] : lineHeightAt(font, size);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_line_height_new_absolute(pitch * PANGO_SCALE));
    // A word broken for want of room gets no hyphen of ours: in a name it would read as
    // one of the name's own, and it takes the room of a letter.
    pango_attr_list_insert(attrs, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(l, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_alignment(l, align == HAlign::Center  ? PANGO_ALIGN_CENTER
                                  : align == HAlign::Right ? PANGO_ALIGN_RIGHT
                                                           : PANGO_ALIGN_LEFT);
    pango_layout_set_text(l, text.data(), static_cast<int>(text.size()));
    if (width > 0) {
        pango_layout_set_width(l, width * PANGO_SCALE);
        pango_layout_set_wrap(l, ellipsize ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
        if (ellipsize) pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
        // Without wrapping each of the text's own lines stays one line.
        pango_layout_set_height(l, lines > 0 ? lines * pitch * PANGO_SCALE : -1);
    }
    return layout;
}

PangoText::Laid PangoText::fit(std::string_view raw, const TextStyle& style) const {
    const std::string text = prepare(raw);
    const Font font = style.font;
    const int ownSize = fontRole(font).size;
    const int nominal =
        style.maxSize >= 1 ? std::min(ownSize, static_cast<int>(style.maxSize)) : ownSize;
    const int low =
        std::min(nominal, style.minSize >= 1 ? static_cast<int>(style.minSize) : floorSize(font));
    const int own = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const int maxLines = std::max(style.maxLines, own);
    const int box = static_cast<int>(std::floor(style.maxWidth));

    Laid out;
    Extent e;
    int size = nominal;
    TextFit fit = TextFit::AsIs;
    const auto take = [&](pango::Layout l, int s, TextFit f) {
        e = extentOf(l.get());
        out.layout = std::move(l);
        size = s;
        fit = f;
    };
    take(make(text, font, nominal, -1, 0, false, style.align), nominal, TextFit::AsIs);
    if (box > 0 && e.w > box && low < nominal) {
        // 1. smaller, each line still one line: a first guess from the width, then down
        // a pixel at a time, as hinting does not scale quite evenly
        int s = std::clamp(nominal * box / std::max(1, e.w), low, nominal - 1);
        for (;; --s) {
            pango::Layout l = make(text, font, s, -1, 0, false, style.align);
            if (extentOf(l.get()).w <= box) {
                take(std::move(l), s, TextFit::Smaller);
                break;
            }
            if (s <= low) break;
        }
    }
    if (box > 0 && e.w > box && maxLines > own) {
        // 2. wrapped at blanks into the box's lines, at the largest size that fits
        const auto fits = [&](int s) {
            pango::Layout l = make(text, font, s, box, 0, false, style.align);
            const Extent x = extentOf(l.get());
            const bool low = style.maxHeight <= 0 || static_cast<float>(x.h) <= style.maxHeight;
            return std::pair{x.lines <= maxLines && x.w <= box && low, std::move(l)};
        };
        auto [ok, l] = fits(nominal);
        if (ok) {
            take(std::move(l), nominal, TextFit::Wrapped);
        } else if (auto [okLow, lLow] = fits(low); okLow) {
            int lo = low, hi = nominal;  // fits at lo, not at hi
            pango::Layout best = std::move(lLow);
            while (hi - lo > 1) {
                const int mid = (lo + hi) / 2;
                auto [okMid, lMid] = fits(mid);
                if (okMid) {
                    lo = mid;
                    best = std::move(lMid);
                } else {
                    hi = mid;
                }
            }
            take(std::move(best), lo, TextFit::Wrapped);
        }
    }
    if (box > 0 && e.w > box) {
        // 3. cut at the floor size, wrapped first where there is room
        int cut = maxLines;
        if (style.maxHeight > 0) {
            cut = std::min(cut, static_cast<int>(style.maxHeight) / lineHeightAt(font, low));
        }
        take(make(text, font, low, box, cut > own ? cut : 0, true, style.align), low,
             TextFit::Ellipsized);
        if (e.w > box)
            take(make(text, font, low, box, 0, true, style.align), low, TextFit::Ellipsized);
    }
    if (fit == TextFit::Ellipsized && !e.ellipsized && e.w <= box) {
        // nothing was cut, but a word too long for a line was broken: report what was drawn
        fit = e.lines > own ? TextFit::Wrapped : TextFit::Smaller;
    }

    out.block.w = static_cast<float>(e.w);
    out.block.h = static_cast<float>(e.h);
    out.block.lines = e.lines;
    out.block.size = static_cast<float>(size);
    out.block.fit = fit;
    out.block.shown = out.layout ? shownChars(out.layout.get()) : 0;
    out.left = e.x;
    out.top = e.y;
    out.inkLeft = e.x - e.inkLeft;
    out.inkRight = e.inkRight - (e.x + e.w);
    out.inkAbove = e.y - e.inkTop;
    out.inkBelow = e.inkBottom - (e.y + e.h);
    return out;
}

PangoText::Painted PangoText::paint(const Laid& laid, Color color) const {
    Painted p;
    p.w = static_cast<int>(laid.block.w) + laid.inkLeft + laid.inkRight;
    p.h = static_cast<int>(laid.block.h) + laid.inkAbove + laid.inkBelow;
    p.dx = -laid.inkLeft;
    p.dy = -laid.inkAbove;
    if (p.w <= 0 || p.h <= 0 || !laid.layout) return p;
    p.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h));
    cairo_t* cr = cairo_create(p.surface.get());
    cairo_set_source_rgb(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0);
    cairo_move_to(cr, -(laid.left - laid.inkLeft), -(laid.top - laid.inkAbove));
    pango_cairo_show_layout(cr, laid.layout.get());
    cairo_destroy(cr);
    cairo_surface_flush(p.surface.get());
    return p;
}

float PangoText::naturalWidth(std::string_view text, Font font) const {
    if (text.empty()) return 0;
    pango::Layout l = make(prepare(text), font, fontRole(font).size, -1, 0, false, HAlign::Left);
    return static_cast<float>(extentOf(l.get()).w);
}

}  // namespace zubrel

#include "Contrast.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace zubrel::contrast {
namespace {

double linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double luminance(Rgb c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ratio(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb over(Rgb top, double alpha, Rgb under) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha)};
}

Rgb Image::at(int x, int y) const {
    const std::uint32_t p = px[static_cast<std::size_t>(y) * w + x];
    return {double((p >> 16) & 255), double((p >> 8) & 255), double(p & 255)};
}

bool loadPng(const std::string& path, Image& out, std::string& why) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        why = path + ": " + cairo_status_to_string(cairo_surface_status(s.get()));
        return false;
    }
    cairo_surface_flush(s.get());
    out.w = cairo_image_surface_get_width(s.get());
    out.h = cairo_image_surface_get_height(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    out.px.resize(static_cast<std::size_t>(out.w) * out.h);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::copy(row, row + out.w, out.px.begin() + static_cast<std::ptrdiff_t>(y) * out.w);
    }
    return true;
}

bool loadTexts(const std::string& path, std::vector<Text>& out, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = "cannot read " + path;
        return false;
    }
    std::string line;
    std::getline(in, line);  // the heads
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        Text t;
        std::string f[14];
        for (auto& c : f) std::getline(cells, c, '\t');
        std::getline(cells, t.text);
        try {
            t.x = std::stod(f[0]);
            t.y = std::stod(f[1]);
            t.w = std::stod(f[2]);
            t.h = std::stod(f[3]);
            t.color = {std::stod(f[4]), std::stod(f[5]), std::stod(f[6])};
            t.alpha = std::stod(f[7]);
            t.shown = std::stoi(f[13]);
        } catch (const std::exception&) {
            why = path + ": a line without numbers: " + line;
            return false;
        }
        t.font = f[8];
        t.fit = f[10];
        t.layer = f[11];
        t.clear = std::atof(f[12].c_str());
        out.push_back(std::move(t));
    }
    return true;
}

namespace {

struct Box {
    int x0, y0, x1, y1;
};
Box clip(const Image& img, const Text& t) {
    return {std::max(0, static_cast<int>(std::floor(t.x))),
            std::max(0, static_cast<int>(std::floor(t.y))),
            std::min(img.w, static_cast<int>(std::ceil(t.x + t.w))),
            std::min(img.h, static_cast<int>(std::ceil(t.y + t.h)))};
}

}  // namespace

Rgb behind(const Image& bare, const Text& text) {
    const Box b = clip(bare, text);
    std::vector<std::pair<double, Rgb>> seen;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            seen.emplace_back(luminance(bare.at(x, y)), bare.at(x, y));
    if (seen.empty()) return {};
    const auto mid = seen.begin() + static_cast<std::ptrdiff_t>(seen.size() / 2);
    std::nth_element(seen.begin(), mid, seen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return mid->second;
}

Mark nearestMark(const Image& bare, const Text& text) {
    Mark m;
    if (text.clear <= 0) return m;
    Text room = text;
    room.x -= text.clear;
    room.y -= text.clear;
    room.w += 2 * text.clear;
    room.h += 2 * text.clear;
    const Rgb ground = behind(bare, room);
    const Box b = clip(bare, room);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            const double r = ratio(bare.at(x, y), ground);
            if (r < kMarkRatio) continue;
            ++m.pixels;
            if (r > m.ratio) m = {x, y, r, m.pixels};
        }
    }
    return m;
}

double measure(const Image& shown, const Image& bare, const Text& text,
               const std::vector<const Text*>& later) {
    const auto [x0, y0, x1, y1] = clip(shown, text);
    std::vector<double> inked, all;
    double expected = 0;  // the most the text could have changed a pixel of its box
    double changed = 0;   // the most it did
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const bool theirs = std::any_of(later.begin(), later.end(), [&](const Text* t) {
                return x >= t->x && x < t->x + t->w && y >= t->y && y < t->y + t->h;
            });
            if (theirs) continue;
            const Rgb behind = bare.at(x, y);
            const double r = ratio(over(text.color, text.alpha, behind), behind);
            all.push_back(r);
            const Rgb ink = over(text.color, text.alpha, behind);
            expected = std::max({expected, std::abs(ink.r - behind.r), std::abs(ink.g - behind.g),
                                 std::abs(ink.b - behind.b)});
            const Rgb seen = shown.at(x, y);
            const double moved = std::max({std::abs(seen.r - behind.r), std::abs(seen.g - behind.g),
                                           std::abs(seen.b - behind.b)});
            changed = std::max(changed, moved);
            if (moved >= 2) inked.push_back(r);
        }
    }
    // A text that would show plainly but left no mark, or only a shadow of one, lies under
    // something drawn later (a menu's or a dialog's shade).
    if (expected >= 32 && (inked.size() < 8 || changed < expected / 3)) return kCovered;
    std::vector<double>& under = inked.size() >= 8 ? inked : all;
    if (under.empty()) return kCovered;  // off the screen, or under later texts only
    const auto k = static_cast<std::ptrdiff_t>(under.size() / 10);
    std::nth_element(under.begin(), under.begin() + k, under.end());
    return under[static_cast<std::size_t>(k)];
}

}  // namespace zubrel::contrast

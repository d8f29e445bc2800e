/*
 * Keeps a list of the draw calls of one frame and answers questions of text size by counting
 * characters, with no font or picture behind it. Each draw method turns its arguments into a Call
 * and appends it to calls_, which beginFrame() empties, so the list must be read before the next
 * frame starts. Measuring rests on charWidth(): textWidth() takes the widest line, lineHeight() is
 * twice the character width, and fitText() wraps or cuts with those same numbers.
 */
#include "platform/fake/FakeCanvas.h"

#include <algorithm>

namespace zubrel {
namespace {

// Code points, not bytes, so "č" counts once.
float countChars(std::string_view s) {
    float n = 0;
    for (unsigned char c : s) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "č" is C4 8D, of which
        // C4 counts and 8D does not.
        if ((c & 0xC0) != 0x80) n += 1;
    }
    return n;
}

// Each line of a text, whose lines are parted by '#'.
template <class F>
void eachLine(std::string_view text, F&& f) {
    // Calls f at least once, even for an empty text, and a closing '#' gives an empty last line:
    // "a#" yields "a" and "".
    for (std::size_t start = 0;;) {
        const std::size_t hash = text.find('#', start);
        f(text.substr(start, hash == std::string_view::npos ? text.npos : hash - start));
        if (hash == std::string_view::npos) return;
        start = hash + 1;
    }
}

}  // namespace

float FakeCanvas::charWidth(Font font) {
    switch (font) {
        case Font::Title:
        case Font::Result:
            return 24;
        case Font::ToolbarLarge:
        case Font::Table:
        case Font::Dialog:
            return 16;
        default:
            return 10;
    }
}

StripInfo FakeCanvas::strip(std::string_view name) const {
    // Without a table of strips any name passes for one frame of 64 x 64; with one, an unknown
    // name gives a default StripInfo.
    if (!strips_) return {1, 64, 64};
    const StripDef* d = strips_->find(name);
    return d ? StripInfo{d->frames, d->width, d->height} : StripInfo{};
}

void FakeCanvas::drawPainted(std::string_view key, unsigned version, int w, int h, float x, float y,
                             const Painter&) {
    Call c{Call::Painted, std::string(key)};
    // The version travels in the frame field, as Call has no field of its own for it.
    c.frame = static_cast<int>(version);
    c.x = x;
    c.y = y;
    c.w = static_cast<float>(w);
    c.h = static_cast<float>(h);
    calls_.push_back(c);
}

void FakeCanvas::drawSprite(std::string_view name, int frame, float x, float y, float xscale,
                            float yscale, float alpha) {
    Call c{Call::Sprite, std::string(name)};
    c.frame = frame;
    c.x = x;
    c.y = y;
    c.xscale = xscale;
    c.yscale = yscale;
    c.alpha = alpha;
    calls_.push_back(c);
}

void FakeCanvas::drawText(std::string_view text, float x, float y, const TextStyle& style) {
    Call c{Call::Text, std::string(text)};
    c.x = x;
    c.y = y;
    c.style = style;
    c.alpha = style.alpha;
    calls_.push_back(c);
}

void FakeCanvas::fillRect(float x, float y, float w, float h, Color color, float alpha) {
    Call c{Call::Rect, ""};
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.color = color;
    c.alpha = alpha;
    calls_.push_back(c);
}

float FakeCanvas::textWidth(std::string_view text, Font font) const {
    float widest = 0;
    eachLine(text, [&](std::string_view line) {
        widest = std::max(widest, countChars(line) * charWidth(font));
    });
    return widest;
}

// An empty text gives a default block, and a maxWidth of 0 or less sets no limit. Example at 10 a
// character: "aaa bb cc" is 90 wide; in a box of 70 "aaa bb" takes 60 and "cc" starts a second
// line, so with maxLines 2 the block is 60 wide, 2 lines and 40 high.
TextBlock FakeCanvas::fitText(std::string_view text, const TextStyle& style) const {
    TextBlock b;
    if (text.empty()) return b;
    b.size = charWidth(style.font);
    b.w = textWidth(text, style.font);
    b.lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '#'));
    if (style.maxWidth > 0 && b.w > style.maxWidth) {
        // wrapped greedily at blanks where there is room for lines, else cut
        const float space = charWidth(style.font);
        int lines = 0;
        float widest = 0;
        eachLine(text, [&](std::string_view part) {
            float x = 0;
            ++lines;
            std::size_t at = 0;
            // The bound includes part.size(), so that an empty part makes one round too; at then
            // becomes end + 1, past the size, which ends the loop.
            while (at <= part.size()) {
                const std::size_t end = std::min(part.find(' ', at), part.size());
                const float w = countChars(part.substr(at, end - at)) * charWidth(style.font);
                // With x at 0 there is no break, so a word wider than the box stays on its line
                // and widest passes maxWidth, which leads to the cut below.
                if (x > 0 && x + space + w > style.maxWidth) {
                    ++lines;
                    x = 0;
                }
                x += (x > 0 ? space : 0) + w;
                widest = std::max(widest, x);
                at = end + 1;
            }
        });
        if (lines <= std::max(style.maxLines, b.lines) && widest <= style.maxWidth) {
            b.lines = lines;
            b.w = widest;
            b.fit = TextFit::Wrapped;
        } else {
            // The text's own lines all stay, even when they outnumber maxLines.
            b.lines = std::max(std::min(lines, style.maxLines), b.lines);
            b.w = style.maxWidth;
            b.fit = TextFit::Ellipsized;
        }
    }
    b.h = static_cast<float>(b.lines) * lineHeight(style.font);
    return b;
}

float FakeCanvas::lineHeight(Font font) const {
    return charWidth(font) * 2;
}

std::vector<FakeCanvas::Call> FakeCanvas::sprites(std::string_view name) const {
    std::vector<Call> out;
    for (const auto& c : calls_) {
        if (c.kind == Call::Sprite && c.name == name) out.push_back(c);
    }
    return out;
}

std::vector<FakeCanvas::Call> FakeCanvas::texts(std::string_view text) const {
    std::vector<Call> out;
    for (const auto& c : calls_) {
        if (c.kind == Call::Text && c.name == text) out.push_back(c);
    }
    return out;
}

}  // namespace zubrel

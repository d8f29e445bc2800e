/*
 * Estimates how many rows a news line fills on the messages screen and whether it ends inside the
 * text area. fits asks rowsNeeded, which cuts the text at "#" and adds up pieceRows for each
 * piece; that in turn wraps words by the widths textWidth sums from decoded characters. Everything
 * is computed from constant tables, with no state kept between calls.
 */
#include "admin/NewsSpace.h"

#include <cstdint>

namespace zubrel::server::news {
namespace {

// DejaVu Sans at 22 px: the advance of each character from " " to "~".
constexpr std::uint8_t kAscii[95] = {
    7,  9,  10, 18, 14, 21, 17, 6,  9,  9,  11, 18, 7,  8,  7,  7,  14, 14, 14, 14, 14, 14, 14, 14,
    14, 14, 7,  7,  18, 18, 18, 12, 22, 15, 15, 15, 17, 14, 13, 17, 17, 6,  6,  14, 12, 19, 16, 17,
    13, 17, 15, 14, 13, 16, 15, 22, 15, 13, 15, 9,  7,  9,  18, 11, 11, 13, 14, 12, 14, 14, 8,  14,
    14, 6,  6,  13, 6,  21, 14, 13, 14, 14, 9,  11, 9,  14, 13, 18, 13, 13, 12, 14, 7,  14, 18};
constexpr int kLatinLetter = 15;  // č š ž é … and their capitals: 11 to 15
constexpr int kOther = 22;

// The next code point of UTF-8 text; a broken byte counts as one character.
std::uint32_t next(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int length = b < 0x80         ? 1
                       : (b >> 5) == 6  ? 2
                       : (b >> 4) == 14 ? 3
                       : (b >> 3) == 30 ? 4
                                        : 1;
    // A stray byte, or a sequence cut off by the end of the text, advances by one byte, so the
    // caller's loop moves on and never reads past the end.
    if (length == 1 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return b;
    }
    // The shift leaves just the payload bits of the lead byte. For č (C4 8D) the mask is 0x1F: C4
    // gives 4, and 4 << 6 | 0x0D is 0x10D.
    std::uint32_t c = b & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<std::size_t>(length);
    return c;
}

int charWidth(std::uint32_t c) {
    if (c >= 32 && c < 127) return kAscii[c - 32];
    if (c >= 0xC0 && c <= 0x24F) return kLatinLetter;
    return kOther;
}

// Rows of one "#"-free piece.
int pieceRows(std::string_view piece) {
    const int space = kAscii[0];
    int rows = 1;
    int x = 0;
    std::size_t start = 0;
    // The "<=" gives an empty piece one pass with a zero-width word; as rows starts at 1, "a##b"
    // needs three rows.
    while (start <= piece.size()) {
        std::size_t end = piece.find(' ', start);
        if (end == std::string_view::npos) end = piece.size();
        int w = textWidth(piece.substr(start, end - start));
        if (x > 0 && x + space + w > kTextWidth) {
            ++rows;
            x = 0;
        }
        // The blank counts only between words on the same row, not at the start of one.
        if (x > 0) w += space;
        // A word this wide always starts at x = 0, because the check above has already moved it to
        // a new row. One of 1300 px leaves 684, then 68, adding two rows and ending at x = 68.
        while (x + w > kTextWidth) {  // a word longer than a row is broken inside
            w -= kTextWidth - x;
            ++rows;
            x = 0;
        }
        x += w;
        start = end + 1;
    }
    return rows;
}

}  // namespace

int textWidth(std::string_view text) {
    int w = 0;
    for (std::size_t i = 0; i < text.size();) w += charWidth(next(text, i));
    return w;
}

int rowsNeeded(std::string_view text) {
    int rows = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t hash = text.find('#', start);
        rows += pieceRows(text.substr(start, hash == std::string_view::npos ? hash : hash - start));
        if (hash == std::string_view::npos) return rows;
        start = hash + 1;
    }
}

bool fits(int posY, std::string_view text) {
    return posY >= 0 && posY + rowsNeeded(text) * kRowHeight <= kTextHeight;
}

}  // namespace zubrel::server::news

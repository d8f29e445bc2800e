/*
 * Writes reply fields onto a caller's string and checks texts meant for such fields. The
 * value-returning functions start from an empty string and share the appending code. Text widths
 * and the carryable check rest on utf8Length, which decodes strictly, so malformed bytes are
 * refused rather than miscounted. Nothing is cut to fit: a value that is too wide throws before a
 * byte is appended.
 */
#include "base/FixedWidth.h"

#include <charconv>
#include <stdexcept>

namespace zubrel::server::fixed {

void appendNumber(std::string& out, std::int64_t value, std::size_t width) {
    char digits[24];
    // Negating as unsigned keeps the lowest int64_t defined: its magnitude, 9223372036854775808,
    // has no signed counterpart.
    auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    std::size_t length = static_cast<std::size_t>(end - digits);
    std::size_t needed = length + (value < 0 ? 1 : 0);
    // Must come before the padding, or width - needed would wrap round. In width 5, -45 has length
    // 2 and needs 3, giving "  -45"; 45 gives "00045".
    if (needed > width) throw std::length_error("number does not fit its field");
    if (value < 0) {
        out.append(width - needed, ' ');
        out += '-';
    } else {
        out.append(width - needed, '0');
    }
    out.append(digits, length);
}

std::string number(std::int64_t value, std::size_t width) {
    std::string out;
    appendNumber(out, value, width);
    return out;
}

void appendText(std::string& out, std::string_view value, std::size_t width) {
    auto length = utf8Length(value);
    if (!length || *length > width) throw std::length_error("text does not fit its field");
    out += value;
    out.append(width - *length, '%');
}

std::string text(std::string_view value, std::size_t width) {
    std::string out;
    appendText(out, value, width);
    return out;
}

std::string filler(std::size_t width) {
    return std::string(width, '%');
}

std::optional<std::size_t> utf8Length(std::string_view value) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < value.size();) {
        auto lead = static_cast<unsigned char>(value[i]);
        std::size_t extra;
        std::uint32_t cp;
        if (lead < 0x80) {
            extra = 0;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // A lead byte promising more bytes than the text holds ends here, before value[i + k]
        // could read past the end.
        if (i + extra >= value.size() && extra > 0) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(value[i + k]);
            if ((cont & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        i += extra + 1;
        ++count;
    }
    return count;
}

std::string trimTrailingBlanks(std::string_view value) {
    auto end = value.find_last_not_of(' ');
    if (end == std::string_view::npos) return std::string(value);
    return std::string(value.substr(0, end + 1));
}

bool isCarryableText(std::string_view value, std::size_t maxChars) {
    auto length = utf8Length(value);
    if (!length || *length > maxChars) return false;
    for (char c : value) {
        // Where char is signed, bytes of letters beyond ASCII are negative and would pass for
        // control characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return value.find("<br>") == std::string_view::npos;
}

}  // namespace zubrel::server::fixed

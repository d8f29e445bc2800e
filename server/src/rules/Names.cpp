/*
 * Decides which names and e-mail addresses are accepted, and builds the key under which names are
 * compared. Text is first checked as UTF-8 and split into code points, so the character rules see
 * whole characters and not bytes. A name must have a key that is neither empty nor that of the
 * reserved name. An address is cut at its only "@", and both halves must pass their own check.
 */
#include "rules/Names.h"

#include <unicase.h>
#include <unictype.h>
#include <uninorm.h>
#include <unistr.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace zubrel::server::names {
namespace {

const std::uint8_t* bytes(std::string_view s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// The code points of valid UTF-8, or nothing.
bool decode(std::string_view s, std::vector<ucs4_t>& out) {
    // The whole text is checked before the loop, so u8_mbtouc below meets only complete, valid
    // sequences and moves p forward each time.
    if (u8_check(bytes(s), s.size()) != nullptr) return false;
    const std::uint8_t* p = bytes(s);
    const std::uint8_t* end = p + s.size();
    while (p < end) {
        ucs4_t c = 0;
        p += u8_mbtouc(&c, p, static_cast<std::size_t>(end - p));
        out.push_back(c);
    }
    return true;
}

bool isBlank(ucs4_t c) {
    return c == ' ' || uc_is_general_category(c, UC_SPACE_SEPARATOR);
}

bool isInvisible(ucs4_t c) {
    static const uc_general_category_t kHidden = uc_general_category_or(
        UC_CATEGORY_C, uc_general_category_or(UC_LINE_SEPARATOR, UC_PARAGRAPH_SEPARATOR));
    // The property adds characters that the categories miss, such as U+3164, a filler that counts
    // as a letter but shows nothing.
    return uc_is_general_category(c, kHidden) || uc_is_property_default_ignorable_code_point(c);
}

bool isAsciiAlnum(ucs4_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A letter or digit of any script, for the parts of an address.
bool isLetterOrDigit(ucs4_t c) {
    return isAsciiAlnum(c) || (c >= 0x80 && !isInvisible(c) && (uc_is_alpha(c) || uc_is_digit(c)));
}

bool isLocalPart(const std::vector<ucs4_t>& s) {
    static constexpr std::u32string_view kSigns = U"!#$&'*+/=?^_`{|}~-";
    // Refusing a dot at the end here also keeps s[i + 1] in the loop within range.
    if (s.empty() || s.size() > 64 || s.front() == '.' || s.back() == '.') return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.') {
            if (s[i + 1] == '.') return false;
        } else if (!isLetterOrDigit(s[i]) &&
                   kSigns.find(static_cast<char32_t>(s[i])) == std::u32string_view::npos) {
            return false;
        }
    }
    return true;
}

bool isDomain(const std::vector<ucs4_t>& s) {
    std::size_t labels = 0;
    std::size_t start = 0;
    // The index runs one past the last character so that the end of the text closes the last label
    // just as a dot does.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != '.') {
            if (!isLetterOrDigit(s[i]) && s[i] != '-') return false;
            continue;
        }
        const std::size_t length = i - start;
        // The empty label must be ruled out first: with length 0, s[start] could lie past the end
        // and s[i - 1] before the beginning.
        if (length == 0 || length > 63 || s[start] == '-' || s[i - 1] == '-') return false;
        ++labels;
        start = i + 1;
    }
    return labels >= 2;
}

}  // namespace

bool isRegistrable(std::string_view name, std::string_view reservedName) {
    std::vector<ucs4_t> chars;
    if (!decode(name, chars) || chars.empty()) return false;
    if (isBlank(chars.front()) || isBlank(chars.back())) return false;
    for (ucs4_t c : chars)
        if (c == '%' || isInvisible(c)) return false;
    const std::string k = key(name);
    return !k.empty() && k != key(reservedName);
}

std::string key(std::string_view name) {
    if (u8_check(bytes(name), name.size()) != nullptr) return {};
    std::size_t length = 0;
    std::unique_ptr<std::uint8_t, decltype(&std::free)> folded(
        u8_casefold(bytes(name), name.size(), nullptr, UNINORM_NFKC, nullptr, &length), &std::free);
    if (!folded) return {};
    std::vector<ucs4_t> chars;
    if (!decode({reinterpret_cast<const char*>(folded.get()), length}, chars)) return {};
    std::string out;
    bool blank = false;
    for (ucs4_t c : chars) {
        if (isBlank(c)) {
            // A blank is only remembered here and written before the next other character, so
            // blanks at either end vanish: " Ana  B " becomes "ana b".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        std::uint8_t buffer[6];
        const int n = u8_uctomb(buffer, c, sizeof buffer);
        if (n > 0) out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    }
    return out;
}

bool isPlainEmail(std::string_view email) {
    std::vector<ucs4_t> chars;
    if (!decode(email, chars)) return false;
    std::size_t at = chars.size();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != '@') continue;
        if (at != chars.size()) return false;  // a second "@"
        at = i;
    }
    if (at == chars.size()) return false;
    return isLocalPart({chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(at)}) &&
           isDomain({chars.begin() + static_cast<std::ptrdiff_t>(at) + 1, chars.end()});
}

}  // namespace zubrel::server::names

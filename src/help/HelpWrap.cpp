#include "help/HelpWrap.h"

namespace zubrel {

std::string helpLower(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (i + 1 < out.size()) {
            // Č is C4 8C, Š C5 A0, Ž C5 BD; each lower case is the next code point
            const auto n = static_cast<unsigned char>(out[i + 1]);
            if ((c == 0xC4 && n == 0x8C) || (c == 0xC5 && (n == 0xA0 || n == 0xBD))) {
                out[i + 1] = static_cast<char>(n + 1);
                ++i;
            }
        }
    }
    return out;
}

}  // namespace zubrel

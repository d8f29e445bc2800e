/*
 * Turns the raw target of a request into a decoded path and a multimap of query parameters. The
 * query is cut at '&' and '=' first and each piece is decoded afterwards, so an encoded separator
 * stays part of its key or value. Repeated keys are all kept.
 */
#include "front/RequestTarget.h"

namespace zubrel::server {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string decodePercent(std::string_view text, bool plusIsBlank) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits must be there: "%41" gives 4 * 16 + 1 = 65, 'A', while a "%4" that ends the
        // text is copied as it stands.
        if (c == '%' && i + 2 < text.size()) {
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += (plusIsBlank && c == '+') ? ' ' : c;
    }
    return out;
}

std::optional<RequestTarget> parseTarget(std::string_view target) {
    if (target.empty() || target[0] != '/') return std::nullopt;
    RequestTarget result;
    auto mark = target.find('?');
    result.path = decodePercent(target.substr(0, mark), false);
    if (mark == std::string_view::npos) return result;
    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        auto end = query.find('&');
        std::string_view pair = query.substr(0, end);
        // Without a further '&' the rest becomes empty, which ends the loop.
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        auto equals = pair.find('=');
        std::string_view key = pair.substr(0, equals);
        std::string_view value =
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        if (key.empty()) continue;
        result.params.emplace(decodePercent(key, true), decodePercent(value, true));
    }
    return result;
}

}  // namespace zubrel::server

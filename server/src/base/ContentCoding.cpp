/*
 * Decides from an Accept-Encoding header whether a client takes gzip, and compresses a text into
 * that format. acceptsGzip splits the header at commas and leaves the weight of each item to
 * weightIsZero. gzipped is independent of it: the caller asks first and compresses afterwards, and
 * gets no value if zlib fails.
 */
#include "base/ContentCoding.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace zubrel::server {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool sameLetters(std::string_view a, std::string_view b) {
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // above 127 can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A weight of exactly zero ("0", "0.", "0.000") refuses the coding; anything else takes it.
bool weightIsZero(std::string_view params) {
    // Parameters other than q are skipped, and the first q decides. "q=0.5" leaves "5" after the
    // zero and the point, so it is not zero.
    while (!params.empty()) {
        const auto semicolon = params.find(';');
        std::string_view param = trimmed(params.substr(0, semicolon));
        params =
            semicolon == std::string_view::npos ? std::string_view() : params.substr(semicolon + 1);
        const auto equals = param.find('=');
        if (equals == std::string_view::npos || !sameLetters(trimmed(param.substr(0, equals)), "q"))
            continue;
        std::string_view q = trimmed(param.substr(equals + 1));
        if (q.empty() || q.front() != '0') return false;
        q.remove_prefix(1);
        if (!q.empty() && q.front() == '.') q.remove_prefix(1);
        return std::all_of(q.begin(), q.end(), [](char c) { return c == '0'; });
    }
    return false;
}

}  // namespace

bool acceptsGzip(const char* acceptEncoding) {
    // A null pointer, as for an absent header, means no gzip.
    if (!acceptEncoding) return false;
    std::string_view header(acceptEncoding);
    // Empty means not mentioned, which differs from refused.
    std::optional<bool> named, any;
    while (!header.empty()) {
        const auto comma = header.find(',');
        std::string_view item = header.substr(0, comma);
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        const auto semicolon = item.find(';');
        const std::string_view coding = trimmed(item.substr(0, semicolon));
        const bool taken =
            semicolon == std::string_view::npos || !weightIsZero(item.substr(semicolon + 1));
        if (sameLetters(coding, "gzip") || sameLetters(coding, "x-gzip"))
            named = taken;
        else if (coding == "*")
            any = taken;
    }
    // gzip's own entry beats "*" wherever it stands: "gzip;q=0, *" gives false, and "*" alone
    // gives true.
    return named.value_or(any.value_or(false));
}

std::optional<std::string> gzipped(std::string_view text) {
    z_stream stream{};
    // 15 bits of window and 16 for the gzip wrapper; level 6 is zlib's own default.
    if (deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // Frees zlib's state on every return from here on; it may only be set up once deflateInit2 has
    // succeeded.
    std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, deflateEnd);
    // Asked after the initialisation, deflateBound allows for the chosen settings and the wrapper,
    // so a single deflate call with Z_FINISH has room enough.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) return std::nullopt;
    // The buffer was sized for the worst case; total_out is what was really written.
    out.resize(stream.total_out);
    out.shrink_to_fit();
    return out;
}

}  // namespace zubrel::server

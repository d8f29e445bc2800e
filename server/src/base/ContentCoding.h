#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zubrel::server {

// Whether a request's Accept-Encoding (null: none sent) takes a gzip-encoded body: "gzip"
// (or "x-gzip", or "*" when gzip is not named) with a weight above 0.
bool acceptsGzip(const char* acceptEncoding);

// The text as a gzip member (RFC 1952); nullopt when zlib fails (no memory).
std::optional<std::string> gzipped(std::string_view text);

}  // namespace zubrel::server

#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zubrel::server {

// A request target split into its decoded path and query parameters. Keys and values are
// percent-decoded ("+" is a blank in the query); an escape that is none ("%ZZ") stays as
// sent. A parameter without "=" has an empty value; one with an empty key is dropped.
struct RequestTarget {
    std::string path;
    std::multimap<std::string, std::string> params;
};

// nullopt when the target is no origin form ("/path?query").
std::optional<RequestTarget> parseTarget(std::string_view target);

std::string decodePercent(std::string_view text, bool plusIsBlank);

}  // namespace zubrel::server

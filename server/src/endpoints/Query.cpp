/*
 * Looks up a request's parameters strictly, throwing MalformedQuery where a value is missing,
 * doubled or no number.
 */
#include "endpoints/Query.h"

#include <charconv>

namespace zubrel::server {

const std::string& Query::text(const std::string& key) const {
    auto [first, last] = params_.equal_range(key);
    if (first == last) throw MalformedQuery("missing " + key);
    if (std::next(first) != last) throw MalformedQuery("repeated " + key);
    return first->second;
}

const std::string& Query::optionalText(const std::string& key) const {
    static const std::string kNone;
    // A key that is there goes through text(), so one given twice still throws.
    return params_.count(key) ? text(key) : kNone;
}

std::int64_t Query::integer(const std::string& key) const {
    const std::string& value = text(key);
    std::int64_t number = 0;
    const char* begin = value.data();
    const char* end = begin + value.size();
    auto [p, ec] = std::from_chars(begin, end, number);
    // The whole value must be the number: "12x" stops before the end and "+5" does not parse.
    if (value.empty() || ec != std::errc() || p != end) throw MalformedQuery("bad number " + key);
    return number;
}

}  // namespace zubrel::server

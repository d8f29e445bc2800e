#pragma once
#include <string>
#include <string_view>

namespace zubrel {

// RFC 3986: every byte outside the unreserved set (letters, digits, "-", ".", "_", "~")
// becomes "%" and two upper-case hex digits; UTF-8 text is encoded byte by byte.
std::string percentEncode(std::string_view text);

}  // namespace zubrel

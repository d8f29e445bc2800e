#pragma once
#include <string>

namespace zubrel {

// A request as the debug displays show it: the values of "pass" and "Password" replaced
// by asterisks, everything else as sent.
std::string maskPasswords(const std::string& url);

}  // namespace zubrel

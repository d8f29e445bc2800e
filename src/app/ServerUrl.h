#pragma once
#include <string>

namespace zubrel {

// The service must be reached over https://, except on this machine (tests, local play).
bool acceptableServerUrl(const std::string& url, std::string& error);
bool isLoopbackUrl(const std::string& url);

}  // namespace zubrel

#include "net/DebugText.h"

namespace zubrel {

std::string maskPasswords(const std::string& url) {
    std::string out = url;
    const std::size_t query = out.find('?');
    if (query == std::string::npos) return out;
    std::size_t at = query + 1;
    while (at < out.size()) {
        std::size_t end = out.find('&', at);
        if (end == std::string::npos) end = out.size();
        const std::size_t eq = out.find('=', at);
        if (eq != std::string::npos && eq < end) {
            const std::string key = out.substr(at, eq - at);
            if (key == "pass" || key == "Password" || key == "device") {
                out.replace(eq + 1, end - eq - 1, end - eq - 1, '*');
            }
        }
        at = end + 1;
    }
    return out;
}

}  // namespace zubrel

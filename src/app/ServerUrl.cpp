#include "app/ServerUrl.h"

namespace zubrel {
namespace {

std::string hostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    std::string rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find('/'));
    if (const std::size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest[0] == '[') return rest.substr(1, rest.find(']') - 1);
    return rest.substr(0, rest.find(':'));
}

}  // namespace

bool isLoopbackUrl(const std::string& url) {
    const std::string h = hostOf(url);
    if (h == "localhost" || h == "::1") return true;
    // 127.x.y.z, and nothing that merely begins so, like 127.0.0.1.example.org
    if (h.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : h) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return dots == 3;
}

bool acceptableServerUrl(const std::string& url, std::string& error) {
    if (url.rfind("https://", 0) == 0 && !hostOf(url).empty()) return true;
    if (url.rfind("http://", 0) == 0 && isLoopbackUrl(url)) return true;
    error = "--server must be an https:// URL (http:// only for this machine): " + url;
    return false;
}

}  // namespace zubrel

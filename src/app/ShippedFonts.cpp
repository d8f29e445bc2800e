#include "app/ShippedFonts.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace zubrel {

std::optional<std::string> shippedFontsConf(const std::string& programFolder) {
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string conf = folder + "../share/zubrel/fonts/fonts.conf";
    if (::access(conf.c_str(), R_OK) != 0) return std::nullopt;
    return conf;
}

std::string useShippedFonts() {
    if (const char* set = std::getenv("FONTCONFIG_FILE"); set && *set) return set;
    // The program's own folder, wherever the game was installed or built.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    if (!base) return "";
    const auto conf = shippedFontsConf(base.get());
    if (!conf) return "";
    ::setenv("FONTCONFIG_FILE", conf->c_str(), 1);
    return *conf;
}

}  // namespace zubrel

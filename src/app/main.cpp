// zubrel: parses the options, builds the platform, runs the game and returns.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>

#include "ZubrelVersion.h"
#include "app/Lifecycle.h"
#include "app/Options.h"
#include "app/Rooms.h"
#include "app/ScriptDriver.h"
#include "app/ServerUrl.h"
#include "app/ShippedFonts.h"
#include "app/WindowLoop.h"
#include "art/Art.h"
#include "core/Rooms.h"
#include "platform/SystemNetwork.h"
#include "platform/curl/CurlHttp.h"
#include "platform/secret/SecretCredentials.h"
#include "storage/WriteFaultText.h"

using namespace zubrel;

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parseOptions(argc, argv, opt, error)) {
        std::cerr << "zubrel: " << error << "\n" << usage();
        return 2;
    }
    if (opt.help) {
        std::cout << usage();
        return 0;
    }
    if (opt.version) {
        std::cout << "zubrel " ZUBREL_VERSION "\n";
        return 0;
    }
    BuildSettings build;
    if (!opt.server.empty()) {
        if (!acceptableServerUrl(opt.server, error)) {
            std::cerr << "zubrel: " << error << "\n";
            return 2;
        }
        build.ServerDBName = opt.server;
        if (build.ServerDBName.back() != '/') build.ServerDBName += '/';
    }

    std::ifstream scriptFile;
    if (!opt.script.empty() && opt.script != "-") {
        scriptFile.open(opt.script);
        if (!scriptFile) {
            std::cerr << "zubrel: cannot read script " << opt.script << "\n";
            return 2;
        }
    }

    // Where no XDG folder is (a phone), SDL names the app's own storage.
    auto prefPath = []() -> std::optional<std::string> {
        const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", "zubrel"),
                                                              SDL_free);
        if (!path) return std::nullopt;
        return std::string(path.get());
    };
    const std::string dataDir = opt.dataDir.empty() ? defaultDataDir(prefPath) : opt.dataDir;
    const DataDirLock dataLock(dataDir);
    if (!dataLock.held()) {
        // Before the settings are read: in both languages.
        const int e = dataLock.error();
        const std::string why =
            dataLock.taken()
                ? "Another Zubrel is already playing from " + dataDir +
                      ". Close it first, or give this one its own --data-dir.\n"
                      "Iz " +
                      dataDir +
                      " že igra drug Zubrel. Najprej ga zapri ali temu "
                      "daj svojo mapo z --data-dir."
                : "Zubrel cannot keep its games in " + dataDir + ": " + writeFaultReason(e, false) +
                      ". " + writeFaultRemedy(e, false) +
                      ", or give the game another --data-dir.\nZubrel ne more hraniti iger v " +
                      dataDir + ": " + writeFaultReason(e, true) + ". " +
                      writeFaultRemedy(e, true) + " ali mu daj drugo mapo z --data-dir.";
        std::cerr << "zubrel: " << why << "\n";
        if (!opt.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zubrel", why.c_str(), nullptr);
        return 1;
    }

    // Before SDL, which would autolaunch a session bus for its own use.
    SecretCredentials::preventBusAutolaunch();
    // Before the first text asks fontconfig for a font.
    useShippedFonts();
    try {
        Strips strips;
        art::addAll(strips);
        SdlCanvas canvas(strips,
                         opt.headless ? SdlCanvas::Mode::Headless : SdlCanvas::Mode::Window);
        DiskFiles files(dataDir);
        SystemClock clock;
        Random random(opt.seed);
        Dialogs dialogs;
        SystemNetwork systemNetwork(isLoopbackUrl(build.ServerDBName));
        FixedNetwork noNetwork(false);
        Network& network = opt.offline ? static_cast<Network&>(noNetwork) : systemNetwork;
        CurlHttp::Config httpConfig;
        httpConfig.caFile = opt.caFile;
        CurlHttp http(httpConfig);
        SecretCredentials credentials(std::cerr, build.ServerDBName);
        App app(Platform{canvas, files, clock, random, dialogs, network, http, credentials}, build);
        registerRooms(app);
        const AppEvents appEvents(app);
        app.engine.start(rooms::intro);

        if (opt.headless) {
            ScriptDriver driver(app, std::cout, std::cerr);
            driver.setExtraField([&canvas](const std::string& name, std::string& value) {
                if (name != "painted") return false;
                value = std::to_string(canvas.paintedCount());
                return true;
            });
            return driver.run(opt.script == "-" ? std::cin : scriptFile);
        }
        WindowLoop window(app, canvas);
        if (!opt.script.empty()) {
            ScriptDriver driver(app, std::cout, std::cerr);
            const int fd = opt.script == "-" ? 0 : ::open(opt.script.c_str(), O_RDONLY);
            const int rc = window.run(driver, fd);
            if (fd > 0) ::close(fd);
            return rc;
        }
        window.run();
    } catch (const std::exception& e) {
        std::cerr << "zubrel: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// zubrel in the browser: the options come from the page's address (page.js), the data
// folder lives on the browser's storage, and the browser drives the frames.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/Options.h"
#include "app/Rooms.h"
#include "app/ScriptDriver.h"
#include "app/ServerUrl.h"
#include "app/WindowLoop.h"
#include "art/Art.h"
#include "core/Rooms.h"
#include "platform/web/WebHttp.h"
#include "platform/web/WebPage.h"

using namespace zubrel;

namespace {

Strips& drawn(Strips& strips) {
    art::addAll(strips);
    return strips;
}

// Everything the game is made of, alive for as long as the page runs it.
struct WebGame {
    WebGame(const Options& opt, const BuildSettings& build)
        : canvas(drawn(strips), SdlCanvas::Mode::Window),
          files(opt.dataDir),
          random(opt.seed),
          noNetwork(false),
          credentials(MemoryCredentials::NoStore{}),
          app(Platform{canvas, files, clock, random, dialogs,
                       opt.offline ? static_cast<Network&>(noNetwork) : network, http, credentials},
              build),
          window(app, canvas),
          queries(app, queryOut, queryOut) {
        files.onChange([] { web::saveDataFolder(); });
        registerRooms(app);
        app.engine.start(rooms::intro);
        window.setPaced(false);
        window.start();
    }

    Strips strips;
    SdlCanvas canvas;
    DiskFiles files;
    SystemClock clock;
    Random random;
    Dialogs dialogs;
    WebNetwork network;
    FixedNetwork noNetwork;
    WebHttp http;
    MemoryCredentials credentials;
    App app;
    WindowLoop window;
    // Read-only questions from the page (dump, area), answered between frames.
    std::ostringstream queryOut;
    ScriptDriver queries;
    std::string answer;
    double last = 0;
    double owed = 0;
    bool textEntry = false;
};

constexpr double kFrameMs = 1000.0 / 60.0;

// Called by the browser once per display refresh; the game runs at 60 frames a second of
// its own time whatever the display's rate, catching up a few frames at most after a stall.
void tick(void* arg) {
    auto* game = static_cast<WebGame*>(arg);
    const double now = emscripten_get_now();
    game->owed = game->last == 0 ? kFrameMs : game->owed + (now - game->last);
    game->last = now;
    if (game->owed > 4 * kFrameMs) game->owed = kFrameMs;
    while (game->owed >= kFrameMs - 1.0 && !game->window.done()) {
        game->owed -= kFrameMs;
        const double start = emscripten_get_now();
        game->window.frame();
        web::noteFrame(emscripten_get_now() - start);
    }
    const bool prompt =
        game->app.pf.dialogs.open() && (game->app.pf.dialogs.kind() == DialogKind::Login ||
                                        game->app.pf.dialogs.kind() == DialogKind::Text);
    if (prompt != game->textEntry) {
        game->textEntry = prompt;
        web::setTextEntry(prompt);
    }
    if (game->window.done()) {
        emscripten_cancel_main_loop();
        game->window.stop();
        web::saveDataFolder();
        web::gameEnded();
        delete game;
    }
}

}  // namespace

// The page's read-only questions: "dump NAME…" and "area NAME [K]", as the script driver
// answers them. Anything else is refused.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zubrel_query(void* gamePtr, const char* line) {
    auto* game = static_cast<WebGame*>(gamePtr);
    const std::string text = line ? line : "";
    game->queryOut.str("");
    if (text.rfind("dump ", 0) != 0 && text.rfind("area ", 0) != 0) {
        game->answer = "error: only dump and area are answered here";
    } else if (!game->queries.execute(text, 1)) {
        game->answer = "error: " + game->queryOut.str();
    } else {
        game->answer = game->queryOut.str();
    }
    return game->answer.c_str();
}

// Text from a phone's keyboard that came without key presses ("\b" is one Backspace).
extern "C" EMSCRIPTEN_KEEPALIVE void zubrel_type(const char* text) {
    const std::string s = text ? text : "";
    if (s == "\b") {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        e.key.keysym.sym = SDLK_BACKSPACE;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        return;
    }
    // A text event holds 31 bytes: longer text goes in pieces, whole characters each.
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t end = std::min(s.size(), at + 31);
        while (end < s.size() && end > at && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
            --end;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        s.copy(e.text.text, end - at, at);
        SDL_PushEvent(&e);
        at = end;
    }
}

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parseOptions(argc, argv, opt, error)) {
        std::cerr << "zubrel: " << error << "\n";
        return 2;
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
    if (opt.dataDir.empty()) opt.dataDir = "/data";
    // The fonts and their fonts.conf come with the page's files (zubrel.data).
    setenv("FONTCONFIG_FILE", "/zubrel/fonts/fonts.conf", 1);
    try {
        auto* game = new WebGame(opt, build);
        EM_ASM({ Module.zubrelGame = $0; }, game);
        emscripten_set_main_loop_arg(tick, game, 0, false);
    } catch (const std::exception& e) {
        std::cerr << "zubrel: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

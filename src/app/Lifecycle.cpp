#include "app/Lifecycle.h"

#include "game/Dice.h"
#include "game/RunningGameKeeper.h"

namespace zubrel {

void app::enterBackground(App& app) {
    if (app.shell.InBackground != 0) return;
    game::settleRollNow(app);
    // The keeper writes in its step, which no frame runs now: at once, changed or not.
    if (auto* keeper = dynamic_cast<RunningGameKeeper*>(app.engine.findFirst("RunningGameKeeper")))
        keeper->keepNow();
    // and what the disk refused before is tried once more: it may not get another chance
    app.pf.files.retryUnwritten();
    app.shell.InBackground = 1;
}

void app::enterForeground(App& app) {
    if (app.shell.InBackground == 0) return;
    app.shell.InBackground = 0;
    app.shell.TexturesLost = true;
}

AppEvents::AppEvents(App& app) : app_(app) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    SDL_AddEventWatch(&AppEvents::watch, this);
}

AppEvents::~AppEvents() {
    SDL_DelEventWatch(&AppEvents::watch, this);
    if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

int AppEvents::watch(void* self, SDL_Event* event) {
    App& app = static_cast<AppEvents*>(self)->app_;
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING: {
            const std::lock_guard frame(app.frameMutex);
            app::enterBackground(app);
            break;
        }
        case SDL_APP_DIDENTERFOREGROUND: {
            const std::lock_guard frame(app.frameMutex);
            app::enterForeground(app);
            break;
        }
        default:
            break;
    }
    return 1;
}

bool AppEvents::send(bool background) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    const Uint32 order[2][2] = {{SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND},
                                {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}};
    for (Uint32 type : order[background ? 1 : 0]) {
        SDL_Event e{};
        e.type = type;
        if (SDL_PushEvent(&e) < 0) return false;
    }
    // The watch has acted on them; the queue keeps nothing for a loop that does not read it.
    SDL_FlushEvents(SDL_APP_TERMINATING, SDL_APP_DIDENTERFOREGROUND);
    return true;
}

}  // namespace zubrel

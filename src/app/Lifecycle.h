#pragma once
// A phone sends the game to the background (the home key, a call) and brings it back, and
// may end it there without a word. SDL tells of both (SDL_APP_WILLENTERBACKGROUND,
// SDL_APP_DIDENTERFOREGROUND) through an event watch, on Android from a thread of its own
// while the game's thread may be in a frame.
#include <SDL.h>

#include "core/App.h"

namespace zubrel {

namespace app {

// Before the background: a roll under way is settled (its dice were drawn when it began),
// the game under way written and the writes the disk refused tried again, so that nothing
// is lost if the system ends the game there; from then on no frame runs, painting ahead
// included.
void enterBackground(App& app);
// Back in front: the frames run again, and the first one makes the textures anew (a phone's
// GL context may have gone with them).
void enterForeground(App& app);

}  // namespace app

// SDL's app events to those two, for as long as it lives. Each waits for a frame under way
// to end.
class AppEvents {
  public:
    explicit AppEvents(App& app);
    ~AppEvents();
    AppEvents(const AppEvents&) = delete;
    AppEvents& operator=(const AppEvents&) = delete;

    // Sends the events a system sends for a trip to the background (true) or the way back:
    // how the script driver plays one. False when SDL's events are not running.
    static bool send(bool background);

  private:
    static int watch(void* self, SDL_Event* event);
    App& app_;
    bool started_ = false;  // the event subsystem, started here
};

}  // namespace zubrel

#pragma once
// The game in its window at 60 frames a second. With a script, its commands are played
// between frames as they arrive, while the window takes real input from the desktop:
// how the window tests drive the game and read its state.
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "app/WindowInput.h"
#include "core/App.h"
#include "platform/sdl/SdlCanvas.h"

namespace zubrel {

class WindowLoop {
  public:
    WindowLoop(App& app, SdlCanvas& canvas) : app_(app), canvas_(canvas) {}

    // Until the game ends or the window is closed (SIGINT and SIGTERM close it too).
    void run();
    // The same loop in its three steps, for a host that drives the frames itself (the
    // browser, which also paces them: setPaced(false)).
    void start();
    bool done() const;
    void stop();
    void setPaced(bool paced) { paced_ = paced; }
    // The same, playing the commands read from fd without blocking; the end of the
    // script ends the game. Returns the driver's exit code.
    int run(ScriptDriver& driver, int fd);

    // One frame: the window's events, then extra input (the script's), then the game.
    void frame(const std::vector<InputEvent>& extra = {});
    // "window" (its size, WxH), "fullscreen" (0 or 1) and "frames" (drawn so far, held
    // ones too: what shows the window is still alive).
    bool field(const std::string& name, std::string& value) const;

  private:
    void toggleFullscreen();
    void pace();

    App& app_;
    SdlCanvas& canvas_;
    WindowInput input_;
    bool closed_ = false;
    bool paced_ = true;
    long long frames_ = 0;
    unsigned long long next_ = 0;
};

}  // namespace zubrel

#include "app/WindowLoop.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "app/Loop.h"

namespace zubrel {
namespace {

// Lines of a script from a pipe or file, taken as they arrive and never waited for.
class LineFeed {
  public:
    explicit LineFeed(int fd) : fd_(fd) {}
    // A whole line when one is there.
    bool next(std::string& line) {
        for (;;) {
            const auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            if (ended_) {
                if (buffer_.empty()) return false;
                line.swap(buffer_);
                buffer_.clear();
                return true;
            }
            if (!fill()) return false;
        }
    }
    bool ended() const { return ended_ && buffer_.empty(); }

  private:
    bool fill() {
        pollfd p{fd_, POLLIN, 0};
        const int n = ::poll(&p, 1, 0);
        if (n <= 0) return false;
        char chunk[4096];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return false;
        if (got <= 0) {
            ended_ = true;
            return true;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    int fd_;
    std::string buffer_;
    bool ended_ = false;
};

}  // namespace

void WindowLoop::frame(const std::vector<InputEvent>& extra) {
    std::vector<InputEvent> input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Targets reset: what they held is gone. Device reset: every texture is.
        if (e.type == SDL_RENDER_TARGETS_RESET) canvas_.backdropLost();
        if (e.type == SDL_RENDER_DEVICE_RESET) {
            const std::lock_guard frame(app_.frameMutex);  // the app events write it too
            app_.shell.TexturesLost = true;
        }
        const WindowInput::Result r = input_.translate(e);
        if (r.quit) closed_ = true;
        if (r.toggleFullscreen) toggleFullscreen();
        if (r.input) input.push_back(*r.input);
    }
    if (closed_) {
        // asked first when something is not stored; the game goes on meanwhile
        closed_ = false;
        app_.engine.quit();
        if (app_.engine.quitting()) return;
    }
    input.insert(input.end(), extra.begin(), extra.end());
    runFrame(app_, input);
    ++frames_;
    if (paced_) pace();
}

// Fixed rate: sleep to the next tick, and skip ahead rather than race after a stall.
void WindowLoop::pace() {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 step = freq / 60;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (next_ == 0) next_ = now;
    next_ += step;
    if (now < next_) {
        SDL_Delay(static_cast<Uint32>((next_ - now) * 1000 / freq));
    } else if (now - next_ > step * 10) {
        next_ = now;
    }
}

void WindowLoop::toggleFullscreen() {
    SDL_Window* w = canvas_.window();
    const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool WindowLoop::field(const std::string& name, std::string& value) const {
    SDL_Window* w = canvas_.window();
    if (name == "window") {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        value = std::to_string(ww) + "x" + std::to_string(wh);
        return true;
    }
    if (name == "frames") {
        value = std::to_string(frames_);
        return true;
    }
    if (name == "painted") {
        value = std::to_string(canvas_.paintedCount());
        return true;
    }
    if (name == "fullscreen") {
        value = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 ? "1" : "0";
        return true;
    }
    return false;
}

void WindowLoop::start() {
    SDL_StartTextInput();
}

bool WindowLoop::done() const {
    return app_.engine.quitting();
}

void WindowLoop::stop() {
    SDL_StopTextInput();
}

void WindowLoop::run() {
    start();
    while (!done()) frame();
    stop();
}

int WindowLoop::run(ScriptDriver& driver, int fd) {
    driver.setFrameRunner([this](const std::vector<InputEvent>& in) { frame(in); });
    driver.setExtraField(
        [this](const std::string& name, std::string& value) { return field(name, value); });
    SDL_StartTextInput();
    LineFeed feed(fd);
    std::string line;
    int lineNo = 0;
    int rc = 0;
    while (!app_.engine.quitting() && !driver.quitRequested()) {
        if (feed.next(line)) {
            if (!driver.execute(line, ++lineNo)) {
                rc = 2;
                break;
            }
        } else if (feed.ended()) {
            rc = driver.end();
            break;
        } else {
            frame();
        }
    }
    SDL_StopTextInput();
    return rc;
}

}  // namespace zubrel

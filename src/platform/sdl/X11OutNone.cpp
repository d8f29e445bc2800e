// Where there is no X server (the browser), no window ever has one: open() finds none, and
// the canvas draws through SDL's window surface.
#include "platform/sdl/X11Out.h"

namespace zubrel::sdl {

struct X11Out::State {};

std::unique_ptr<X11Out> X11Out::open(SDL_Window*) {
    return nullptr;
}
X11Out::X11Out(std::unique_ptr<State> s) : s_(std::move(s)) {}
X11Out::~X11Out() = default;
void X11Out::put(const std::uint32_t*, int, int, int, int) {}
void X11Out::flush() {}
void X11Out::stage(const std::uint32_t*, int, int, int, int) {}
bool X11Out::showStaged(int, int) {
    return false;
}

}  // namespace zubrel::sdl

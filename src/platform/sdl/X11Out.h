#pragma once
// The window's pixels sent straight to the X server: only the rectangles given, and without
// waiting for the server to have drawn them (SDL's own window surface waits every frame).
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace zubrel::sdl {

class X11Out {
  public:
    // None when the window is not on X11 or its pixels are not 32-bit RGB as ARGB holds them.
    static std::unique_ptr<X11Out> open(SDL_Window* window);
    ~X11Out();
    X11Out(const X11Out&) = delete;
    X11Out& operator=(const X11Out&) = delete;
    // Sends a picture of w x h pixels (ARGB rows) to the window at x, y; it may change as
    // soon as this returns. flush() sends what was put, without waiting for it to be drawn.
    void put(const std::uint32_t* pixels, int x, int y, int w, int h);
    void flush();
    // Sends rows [y0, y1) of a picture of the window ahead (w x h), given alone (rows holds
    // y1 - y0 rows), into a picture the server keeps.
    void stage(const std::uint32_t* rows, int w, int h, int y0, int y1);
    // Shows what was staged at this size; false when nothing was.
    bool showStaged(int w, int h);

  private:
    struct State;
    explicit X11Out(std::unique_ptr<State> s);
    std::unique_ptr<State> s_;
};

}  // namespace zubrel::sdl

#pragma once
// Owning handles for the SDL and Cairo objects the canvas keeps.
#include <SDL.h>
#include <cairo.h>

#include <memory>

namespace zubrel::sdl {

struct Deleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
    void operator()(cairo_t* p) const { cairo_destroy(p); }
};

using Window = std::unique_ptr<SDL_Window, Deleter>;
using Renderer = std::unique_ptr<SDL_Renderer, Deleter>;
using Texture = std::unique_ptr<SDL_Texture, Deleter>;
using Surface = std::unique_ptr<SDL_Surface, Deleter>;
using CairoSurface = std::unique_ptr<cairo_surface_t, Deleter>;
using CairoContext = std::unique_ptr<cairo_t, Deleter>;

// SDL is started once per canvas and stopped with it.
class Library {
  public:
    explicit Library(bool video);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
    bool video_ = false;
};

}  // namespace zubrel::sdl

/*
 * Sends ARGB rows to an X11 window over the connection SDL already holds. open() accepts only
 * windows whose pixel layout matches those rows, so put() and stage() can hand them to Xlib
 * unconverted. Pixels go either directly to the window, followed by flush(), or band by band into
 * a server-side pixmap that showStaged() later copies to the window.
 */
#include "platform/sdl/X11Out.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zubrel::sdl {

struct X11Out::State {
    Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    Pixmap staged = 0;
    int stagedW = 0, stagedH = 0;
    // An image over the caller's pixels, never owning them.
    XImage* over(const std::uint32_t* pixels, int w, int h) const {
        return XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                            reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)),
                            static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
    }
    // XDestroyImage would also free the pixels, which belong to the caller, so the pointer is
    // cleared first.
    static void drop(XImage* image) {
        image->data = nullptr;
        XDestroyImage(image);
    }
};

std::unique_ptr<X11Out> X11Out::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it has to be set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto s = std::make_unique<State>();
    s->display = info.info.x11.display;
    s->window = info.info.x11.window;
    XWindowAttributes attr;
    if (!XGetWindowAttributes(s->display, s->window, &attr) || !attr.visual) return nullptr;
    const Visual* v = attr.visual;
    if (attr.depth < 24 || v->red_mask != 0xff0000 || v->green_mask != 0xff00 ||
        v->blue_mask != 0xff)
        return nullptr;
    s->visual = attr.visual;
    s->depth = attr.depth;
    // a probe of the server's layout for this depth: 32 bits a pixel, in the host's order
    XImage* probe = XCreateImage(s->display, s->visual, static_cast<unsigned>(s->depth), ZPixmap, 0,
                                 nullptr, 1, 1, 32, 4);
    if (!probe) return nullptr;
    // A depth of 24 does not settle this: a server may pack such pixels into 3 bytes, while over()
    // strides w * 4.
    const bool fits = probe->bits_per_pixel == 32;
    XDestroyImage(probe);
    if (!fits) return nullptr;
    s->gc = XCreateGC(s->display, s->window, 0, nullptr);
    if (!s->gc) return nullptr;
    return std::unique_ptr<X11Out>(new X11Out(std::move(s)));
}

X11Out::X11Out(std::unique_ptr<State> s) : s_(std::move(s)) {}

X11Out::~X11Out() {
    // Display and window are SDL's and are not closed here, but both must still exist at this
    // point.
    if (s_->staged) XFreePixmap(s_->display, s_->staged);
    if (s_->gc) XFreeGC(s_->display, s_->gc);
}

void X11Out::put(const std::uint32_t* pixels, int x, int y, int w, int h) {
    State& s = *s_;
    XImage* image = s.over(pixels, w, h);
    if (!image) return;
    // the request carries the pixels (Xlib copies them into its buffer)
    XPutImage(s.display, s.window, s.gc, image, 0, 0, x, y, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
    State::drop(image);
}

void X11Out::flush() {
    XFlush(s_->display);
}

void X11Out::stage(const std::uint32_t* rows, int w, int h, int y0, int y1) {
    State& s = *s_;
    // A new size drops the rows staged so far; a fresh pixmap's contents are undefined until each
    // row is sent.
    if (!s.staged || s.stagedW != w || s.stagedH != h) {
        if (s.staged) XFreePixmap(s.display, s.staged);
        s.staged = XCreatePixmap(s.display, s.window, static_cast<unsigned>(w),
                                 static_cast<unsigned>(h), static_cast<unsigned>(s.depth));
        s.stagedW = w;
        s.stagedH = h;
    }
    XImage* image = s.over(rows, w, y1 - y0);
    if (!image) return;
    // The band is read from its own row 0 and lands at y0: with y0 = 64 and y1 = 96, 32 rows fill
    // 64 to 95.
    XPutImage(s.display, s.staged, s.gc, image, 0, 0, 0, y0, static_cast<unsigned>(w),
              static_cast<unsigned>(y1 - y0));
    State::drop(image);
    XFlush(s.display);
}

bool X11Out::showStaged(int w, int h) {
    State& s = *s_;
    // Only the size is checked, so the caller must have staged all h rows beforehand.
    if (!s.staged || s.stagedW != w || s.stagedH != h) return false;
    XCopyArea(s.display, s.staged, s.window, s.gc, 0, 0, static_cast<unsigned>(w),
              static_cast<unsigned>(h), 0, 0);
    XFlush(s.display);
    return true;
}

}  // namespace zubrel::sdl

/*
 * Draws frames with SDL from pictures painted by Cairo and texts laid out by Pango. Drawing calls
 * between beginFrame() and endFrame() are recorded as ops; endFrame() compares them with the last
 * frame's list, redraws the changed areas on a kept screen texture and brings them to the window
 * through X11, the window's surface or a renderer. Pictures and texts are cached as textures, and
 * one replaced while an op may still name it is retired until the frame is composed. A backdrop
 * and a whole frame can also be made ahead, over several frames, and swapped in by takeAhead().
 */
#include "platform/sdl/SdlCanvas.h"

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <cairo.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "platform/sdl/X11Out.h"

namespace zubrel {
namespace sdl {

// Without video SDL_Init() gets no subsystem, which is enough for a software renderer on a surface
// in memory. A failure is not thrown here: the canvas asks ok() right after and can still read the
// reason from SDL_GetError(), and the destructor then leaves SDL_Quit() out.
Library::Library(bool video) : video_(video) {
    const Uint32 flags = video ? SDL_INIT_VIDEO : 0;
    if (SDL_Init(flags) != 0) return;
    ok_ = true;
}

Library::~Library() {
    if (!ok_) return;
    SDL_Quit();
}

}  // namespace sdl

namespace {

// Cairo paints premultiplied alpha; SDL blends straight alpha. Tells whether every pixel
// is fully opaque.
bool unpremultiply(std::uint8_t* px, int w, int h, int stride) {
    // Converts in place, so a row must pass here exactly once: a second pass would brighten its
    // half-covered pixels again. Opaque pixels are the same in both forms and are skipped. So are
    // empty ones, which would otherwise divide by zero, but they still make the answer false.
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(px + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 255) continue;
            opaque = false;
            if (a == 0) continue;
            const auto un = [a](std::uint32_t c) {
                // Adding a / 2 rounds to the nearest value: a channel of 64 under an alpha of 128
                // gives (64 * 255 + 64) / 128 = 128. The cap keeps a channel larger than its alpha
                // from spilling into the neighbouring channel when the pixel is packed again.
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            row[x] =
                (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
    }
    return opaque;
}

}  // namespace

// Two setups come out of this. On the desktop, with or without a window, a software renderer draws
// into target_, whose pixels the program reads directly; in the browser a window gets a renderer
// of its own and target_ stays empty. Later code tells them apart by onSurface_ and target_. When
// it throws, the destructor of the canvas does not run, only those of the members made so far.
SdlCanvas::SdlCanvas(const Strips& strips, Mode mode, const std::string& title)
    : strips_(strips), lib_(mode == Mode::Window) {
    if (!lib_.ok()) throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    if (mode == Mode::Window) {
        // Set before the renderer and its textures are made, because SDL reads the scale quality
        // when a texture is created.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // touches are read as fingers, not as the mouse SDL would make of them
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        int h = 960;
        SDL_DisplayMode dm;
        // The window takes 85 percent of the desktop's height, at most 1280: a desktop of 1080
        // rows gives 918, one of 2160 would give 1836 and is held to 1280. When the mode cannot be
        // read or is implausibly low, 960 stays.
        if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.h > 200)
            h = std::min(1280, dm.h * 85 / 100);
        // The width follows from the height, so that the window opens in the screen's own shape
        // and starts without noticeable bars.
        const int w = h * kScreenW / kScreenH;
        window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
        if (!renderer_)
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
#else
        // The screen is composed in memory as headless, and only what changed is scaled
        // into the window's own surface and sent to the display: no renderer of the
        // window redraws and presents the whole screen every frame.
        onSurface_ = true;
#endif
    }
    if (!window_ || onSurface_) {
        // ARGB8888 is the format that scaleInto(), sendScaled() and pixels() assume when they read
        // target_'s memory as 32-bit words; another format here would need all of them changed.
        target_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!target_) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    }
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(renderer_.get(), kScreenW, kScreenH);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    // The pictures of a whole screen are made now, at the start, where a frame's time does
    // not count: each is about 4 ms of fresh memory for the software renderer, which a frame
    // painting ahead within its budget would pay for all at once. Those that fail here are
    // made again where they are first needed.
    if (SDL_RenderTargetSupported(renderer_.get())) {
        for (sdl::Texture* t : {&screen_, &backdrop_, &aheadPicture_, &aheadScreen_})
            t->reset(screenTexture());
    }
    // last, so that a canvas that failed to start leaves no watch behind
    if (onSurface_) {
#ifdef ZUBREL_X11
        // An empty result is no error: show() then goes through the window's surface instead.
        x11_ = sdl::X11Out::open(window_.get());
#endif
        SDL_AddEventWatch(&SdlCanvas::toScreen, this);
    }
}

// Drops what holds a texture and makes the four screen-sized ones anew. The op lists go first, as
// they name textures by plain pointer. With lastOps_ empty, changedAreas() finds no common op in
// the next frame, and that frame's clear alone makes the whole screen count as changed. widths_
// and blocks_ stay, because they hold measurements and no textures.
void SdlCanvas::texturesLost() {
    // Between frames: no op of a frame still names a texture.
    ops_.clear();
    lastOps_.clear();
    aheadOps_.clear();
    retired_.clear();
    ahead_.clear();
    banded_.reset();
    textCache_.clear();
    byKey_.clear();
    painted_.clear();
    sized_.clear();
    intoAhead_ = intoAheadFrame_ = inBackdrop_ = false;
    backdropLost();
    for (sdl::Texture* t : {&screen_, &backdrop_, &aheadPicture_, &aheadScreen_}) {
        t->reset();
        if (SDL_RenderTargetSupported(renderer_.get())) t->reset(screenTexture());
    }
}

// The caller owns the texture and has to put it into an sdl::Texture. It is null when SDL cannot
// make it, so users check it before drawing.
SDL_Texture* SdlCanvas::screenTexture() const {
    return SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                             kScreenW, kScreenH);
}

// The order matters. The event watch goes first, since toScreen() reads the window through this
// object, and x11_ goes before the window it was opened on. The renderer is released after the
// textures cleared here and before the window.
SdlCanvas::~SdlCanvas() {
    if (onSurface_) SDL_DelEventWatch(&SdlCanvas::toScreen, this);
    x11_.reset();
    // textures belong to the renderer: release them first
    ops_.clear();
    lastOps_.clear();
    retired_.clear();
    screen_.reset();
    aheadOps_.clear();
    aheadScreen_.reset();
    textCache_.clear();
    byKey_.clear();
    painted_.clear();
    sized_.clear();
    backdrop_.reset();
    aheadPicture_.reset();
    renderer_.reset();
    window_.reset();
}

namespace {

constexpr SDL_Rect kWholeScreen{0, 0, kScreenW, kScreenH};

// The whole pixels an op may touch, a pixel more on each side for the renderers' rounding.
SDL_Rect touched(const SDL_FRect& r) {
    // For an op at x 10.5 and 20 wide, x0 is 10 - 1 = 9 and x1 is 31 + 1 = 32, so 23 columns count
    // as touched. An op wholly off the screen comes out with a width or height of 0, which
    // changedAreas() then ignores.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)) - 1);
    const int x1 = std::min(kScreenW, static_cast<int>(std::ceil(r.x + r.w)) + 1);
    const int y1 = std::min(kScreenH, static_cast<int>(std::ceil(r.y + r.h)) + 1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool meets(const SDL_Rect& a, const SDL_Rect& b) {
    // The comparisons include equality, so rectangles that merely share an edge meet as well:
    // columns 0 to 9 and columns 10 to 19 become one area instead of two passes.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The box round both may cover pixels that neither had, so it can meet areas that neither met
// before.
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where the renderer's logical size puts the screen in an output of w x h pixels: SDL's own
// fit, the whole width or the whole height, centred.
SDL_Rect letterboxed(int w, int h) {
    // Must give the same rectangle as SDL's logical size, since savePng() cuts the screen out of a
    // renderer's window with it. An output twice as wide as the screen and just as high gives
    // {kScreenW / 2, 0, kScreenW, kScreenH}: the full height, with half a screen of bar on each
    // side. An output without pixels gives an empty rectangle, which callers check for.
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    const double want = static_cast<double>(kScreenW) / kScreenH;
    const double real = static_cast<double>(w) / h;
    if (std::fabs(want - real) < 0.0001) return {0, 0, w, h};
    if (want > real) {
        const int vh = static_cast<int>(std::floor(kScreenH * (static_cast<double>(w) / kScreenW)));
        return {0, (h - vh) / 2, w, vh};
    }
    const int vw = static_cast<int>(std::floor(kScreenW * (static_cast<double>(h) / kScreenH)));
    return {(w - vw) / 2, 0, vw, h};
}

}  // namespace

// The opaque fill of the whole screen a frame begins with.
SdlCanvas::Op SdlCanvas::clearOp(Color c) {
    Op op;
    op.kind = Op::Kind::Fill;
    op.blend = false;
    op.color = c;
    op.dst = {0, 0, static_cast<float>(kScreenW), static_cast<float>(kScreenH)};
    return op;
}

// Nothing is drawn yet; ops are collected until endFrame(). The colour is also kept in clear_,
// because the bars beside the screen are filled with it. frameNo_ is the clock by which cached
// texts age.
void SdlCanvas::beginFrame(Color c) {
    ++frameNo_;
    clear_ = c;
    ops_.clear();
    ops_.push_back(clearOp(c));
}

// While a backdrop or a picture ahead is open, its texture is the render target and ops must be
// drawn at once, in order. Otherwise they are recorded, for the frame composed ahead or for the
// current one. beginAhead() sets inBackdrop_ too, so the first test serves both pictures.
void SdlCanvas::submit(const Op& op) {
    if (inBackdrop_) {
        run(op);
    } else if (intoAheadFrame_) {
        aheadOps_.push_back(op);
    } else {
        ops_.push_back(op);
    }
}

// Blend mode and alpha are state of the texture and outlast the call, and one cached texture can
// serve several ops with different alphas, so both are set again each time. The copy with flipping
// is used only where an op asks for it.
void SdlCanvas::run(const Op& op) {
    SDL_Renderer* r = renderer_.get();
    if (op.kind == Op::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(r, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.alpha);
        SDL_RenderFillRectF(r, &op.dst);
        return;
    }
    SDL_SetTextureBlendMode(op.texture, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(op.texture, op.alpha);
    if (op.flip == 0) {
        SDL_RenderCopyF(r, op.texture, nullptr, &op.dst);
    } else {
        SDL_RenderCopyExF(r, op.texture, nullptr, &op.dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(op.flip));
    }
}

// Ops hold plain pointers to textures. One that is replaced in the middle of a frame may already
// be named by an earlier op, so it waits here until endFrame() has composed the frame and clears
// the list.
void SdlCanvas::retire(sdl::Texture texture) {
    if (texture) retired_.push_back(std::move(texture));
}

// Finds what differs between this frame's ops and the last one's, as separate rectangles in screen
// pixels. Both the old and the new place of an op count: where it was, what lies beneath has to be
// drawn again. An empty result means that nothing changed and compose() draws nothing.
std::vector<SDL_Rect> SdlCanvas::changedAreas() const {
    std::vector<SDL_Rect> areas;
    const auto add = [&areas](SDL_Rect r) {
        if (r.w <= 0 || r.h <= 0) return;
        // touching areas become one, so that no pixel is drawn twice over
        for (std::size_t i = 0; i < areas.size();) {
            if (meets(areas[i], r)) {
                r = unite(areas[i], r);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                // The grown box may now meet areas already passed over, so the search starts again
                // from the first. Each restart has removed one area, so it ends.
                i = 0;
            } else {
                ++i;
            }
        }
        areas.push_back(r);
    };
    const std::size_t n = ops_.size(), m = lastOps_.size();
    if (n == m) {
        // With equal counts, ops are compared place by place. This suits the common frame in which
        // some things moved but none were added or removed.
        for (std::size_t i = 0; i < n; ++i) {
            if (ops_[i] == lastOps_[i]) continue;
            add(touched(ops_[i].dst));
            add(touched(lastOps_[i].dst));
        }
    } else {
        // something came or went: what lies between the common start and end changed
        std::size_t head = 0;
        while (head < n && head < m && ops_[head] == lastOps_[head]) ++head;
        // With [A B C] before and [A X B C] now, head is 1 and tail is 2, which leaves just X as
        // changed. The tail may not reach back into the head: with [A] before and [A A] now it
        // stays 0, so that the second A is still found.
        std::size_t tail = 0;
        while (tail < n - head && tail < m - head && ops_[n - 1 - tail] == lastOps_[m - 1 - tail])
            ++tail;
        for (std::size_t i = head; i < n - tail; ++i) add(touched(ops_[i].dst));
        for (std::size_t i = head; i < m - tail; ++i) add(touched(lastOps_[i].dst));
    }
    // Many small areas cost more in passes over the ops than one box round them, and most
    // of the screen costs as much as all of it.
    if (areas.size() > 12) {
        SDL_Rect box = areas[0];
        for (const SDL_Rect& a : areas) box = unite(box, a);
        areas.assign(1, box);
    }
    long long covered = 0;
    for (const SDL_Rect& a : areas) covered += static_cast<long long>(a.w) * a.h;
    // The factors 5 and 3 stand for three fifths: above 60 percent of the screen's pixels, the
    // whole of it is drawn in one pass.
    if (covered * 5 > static_cast<long long>(kScreenW) * kScreenH * 3)
        areas.assign(1, kWholeScreen);
    return areas;
}

// Brings the recorded ops onto the kept screen and tells whether it did; present() then has to
// copy that screen to the output. On false the frame was drawn straight to the output, and there
// is nothing to copy. areas_ and showWhole_ carry to show() what has to reach the window.
bool SdlCanvas::compose() {
    SDL_Renderer* r = renderer_.get();
    if (!screen_ && SDL_RenderTargetSupported(r)) {
        screen_.reset(screenTexture());
        screenDrawn_ = false;
    }
    // What lies under the last op that covers the whole screen opaquely is never seen.
    std::size_t first = 0;
    // Searched from the top down. In a frame of the clear, an opaque backdrop over the whole
    // screen and some sprites, first becomes 1 and the clear is skipped. When no op covers the
    // screen, it stays 0 and the list is drawn from its start.
    for (std::size_t i = ops_.size(); i-- > 0;) {
        const Op& op = ops_[i];
        if (!op.blend && op.alpha == 255 && op.dst.x <= 0 && op.dst.y <= 0 &&
            op.dst.x + op.dst.w >= kScreenW && op.dst.y + op.dst.h >= kScreenH) {
            first = i;
            break;
        }
    }
    if (!screen_ || SDL_SetRenderTarget(r, screen_.get()) != 0) {
        // no kept screen: the frame is drawn whole, over the bars beside or above it too
        SDL_SetRenderDrawColor(r, clear_.r, clear_.g, clear_.b, 255);
        SDL_RenderClear(r);
        // the frame's own clear is done
        if (first < ops_.size() && ops_[first].kind == Op::Kind::Fill &&
            ops_[first].color == clear_)
            ++first;
        for (std::size_t i = first; i < ops_.size(); ++i) run(ops_[i]);
        // The kept screen no longer matches the ops that endFrame() is about to remember, so the
        // next frame that can use it must draw it whole.
        screenDrawn_ = false;
        redrawn_ = static_cast<long long>(kScreenW) * kScreenH;
        showWhole_ = true;
        return false;
    }
    // Comparing ops makes sense only when the kept screen really holds the last frame; otherwise
    // the whole screen is the one area.
    areas_ = screenDrawn_ ? changedAreas() : std::vector<SDL_Rect>{kWholeScreen};
    redrawn_ = 0;
    // Each area is one pass over the ops that reach it, in their order. The clip matters for
    // blended ops: outside the area the pixels already hold them, and drawing them there again
    // would make them denser. The areas do not overlap, so no pixel gets two passes.
    for (const SDL_Rect& area : areas_) {
        redrawn_ += static_cast<long long>(area.w) * area.h;
        SDL_RenderSetClipRect(r, &area);
        for (std::size_t i = first; i < ops_.size(); ++i) {
            if (meets(touched(ops_[i].dst), area)) run(ops_[i]);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    screenDrawn_ = true;
    return true;
}

// From the kept screen the picture still has to be copied to the renderer's output; without it
// compose() has drawn there already. A renderer of its own presents to the window, while the
// software renderer ends in target_, from which show() serves the window if there is one.
void SdlCanvas::present(bool fromScreen) {
    SDL_Renderer* r = renderer_.get();
    if (fromScreen) {
        if (window_ && !onSurface_) {
            // the bars beside or above the screen
            SDL_SetRenderDrawColor(r, clear_.r, clear_.g, clear_.b, 255);
            SDL_RenderClear(r);
        }
        SDL_SetTextureBlendMode(screen_.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, screen_.get(), nullptr, nullptr);
    }
    if (window_ && !onSurface_) {
        SDL_RenderPresent(r);
        return;
    }
    // Draw calls may still be queued in the renderer. show() and pixels() read target_'s memory,
    // which holds the frame only after this flush.
    SDL_RenderFlush(r);
    if (onSurface_) show();
}

namespace {

// Where a window pixel samples the screen along one axis: between two screen pixels, the
// share of the second in 256ths, the same linear filter an accelerated renderer uses.
void buildTaps(std::vector<SdlCanvas::Tap>& taps, int out, int in) {
    // One entry for each window pixel. With in = 4 and out = 8, pixel 1 has its centre at 1.5 * 4
    // / 8 - 0.5 = 0.25 and so takes screen pixel 0 with a share of 64 from pixel 1. Pixel 7 lands
    // at 3.25 and is clamped to 3, where both taps are the last pixel. The clamp keeps the edges
    // from reading outside the screen.
    taps.resize(static_cast<std::size_t>(std::max(0, out)));
    for (int d = 0; d < out; ++d) {
        const double u = std::clamp((d + 0.5) * in / out - 0.5, 0.0, static_cast<double>(in - 1));
        SdlCanvas::Tap& t = taps[static_cast<std::size_t>(d)];
        t.first = static_cast<int>(std::floor(u));
        t.second = std::min(t.first + 1, in - 1);
        t.share = static_cast<unsigned>(std::lround((u - t.first) * 256));
    }
}

// Red and blue are mixed together in one word, as the empty byte between them takes the products;
// green goes separately. The weights add up to 256, so the sums fit into 32 bits. A channel of 0
// against 255 with a share of 64 gives 255 * 64 >> 8 = 63. Alpha is lost here, and scaleRow() sets
// it again.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, unsigned share) {
    const unsigned keep = 256 - share;
    const std::uint32_t rb = (((a & 0xff00ffu) * keep + (b & 0xff00ffu) * share) >> 8) & 0xff00ffu;
    const std::uint32_t g = (((a & 0xff00u) * keep + (b & 0xff00u) * share) >> 8) & 0xff00u;
    return rb | g;
}

// The window pixels of one axis that the screen's pixels [from, to) reach through the
// filter, within a view of out pixels at offset.
std::pair<int, int> reach(int from, int to, int in, int out, int offset) {
    // The inverse of buildTaps(), widened so that no pixel influenced by the change is missed. At
    // equal sizes, the screen pixels [10, 20) give [8, 21) before the offset. Too wide costs a
    // little time; too narrow would leave stale pixels along the edge of a change. The clamp keeps
    // the result within the view, where the taps exist.
    const double s = static_cast<double>(out) / in;
    const int lo = static_cast<int>(std::floor((from - 0.5) * s - 0.5)) - 1;
    const int hi = static_cast<int>(std::ceil((to + 0.5) * s - 0.5)) + 1;
    return {offset + std::clamp(lo, 0, out), offset + std::clamp(hi, 0, out)};
}

}  // namespace

// Writes one changed area of target_ into the window's surface, in window coordinates. rowTaps_
// and colTaps_ must have been built for this view's size, which show() does beforehand. When the
// view is exactly the screen's size, rows are copied without the filter.
void SdlCanvas::scaleInto(std::uint8_t* dst, int pitch, const SDL_Rect& view,
                          const SDL_Rect& area) {
    const auto [x0, x1] = reach(area.x, area.x + area.w, kScreenW, view.w, view.x);
    const auto [y0, y1] = reach(area.y, area.y + area.h, kScreenH, view.h, view.y);
    const auto* src = static_cast<const std::uint8_t*>(target_->pixels);
    const bool same = view.w == kScreenW && view.h == kScreenH;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dst + y * pitch);
        if (same) {
            const auto* in =
                reinterpret_cast<const std::uint32_t*>(src + (y - view.y) * target_->pitch);
            std::copy(in + (x0 - view.x), in + (x1 - view.x), row + x0);
            continue;
        }
        const Tap& ty = rowTaps_[static_cast<std::size_t>(y - view.y)];
        scaleRow(row, reinterpret_cast<const std::uint32_t*>(src + ty.first * target_->pitch),
                 reinterpret_cast<const std::uint32_t*>(src + ty.second * target_->pitch), ty.share,
                 x0, x1, view.x);
    }
}

// Filters one window row from two screen rows: first across in each, then between them. left is
// the window column where the view starts, so x - left picks the tap. rowX is the window column
// that row[0] stands for: with rowX 100, column 150 goes to row[50]. Callers whose rows start at
// the window's edge leave it out.
void SdlCanvas::scaleRow(std::uint32_t* row, const std::uint32_t* r0, const std::uint32_t* r1,
                         unsigned share, int x0, int x1, int left, int rowX) const {
    for (int x = x0; x < x1; ++x) {
        const Tap& tx = colTaps_[static_cast<std::size_t>(x - left)];
        const std::uint32_t top = mix(r0[tx.first], r0[tx.second], tx.share);
        const std::uint32_t bottom = mix(r1[tx.first], r1[tx.second], tx.share);
        row[x - rowX] = 0xff000000u | mix(top, bottom, share);
    }
}

// Scales one window rectangle and sends it in bands, so the buffer holds at most 64 rows: a
// rectangle of 150 rows goes out as 64, 64 and 22. Unlike scaleInto(), the rectangle may reach
// into the bars, so a band is filled with the bars' colour first and the screen's part is written
// over it.
void SdlCanvas::sendScaled(const SDL_Rect& rect, const SDL_Rect& view) {
    constexpr int kRows = 64;
    const std::uint32_t bar = 0xff000000u | (static_cast<std::uint32_t>(clear_.r) << 16) |
                              (static_cast<std::uint32_t>(clear_.g) << 8) | clear_.b;
    const auto* src = static_cast<const std::uint8_t*>(target_->pixels);
    const bool same = view.w == kScreenW && view.h == kScreenH;
    const int vx0 = std::max(rect.x, view.x), vx1 = std::min(rect.x + rect.w, view.x + view.w);
    for (int y0 = rect.y; y0 < rect.y + rect.h; y0 += kRows) {
        const int rows = std::min(kRows, rect.y + rect.h - y0);
        // the bars beside or above the screen where the rectangle reaches them
        sendBand_.assign(static_cast<std::size_t>(rect.w) * rows, bar);
        for (int y = y0; y < y0 + rows; ++y) {
            // A row above or below the view, or a rectangle lying wholly in a side bar, keeps the
            // bar colour it was filled with.
            if (y < view.y || y >= view.y + view.h || vx1 <= vx0) continue;
            std::uint32_t* row = sendBand_.data() + static_cast<std::size_t>(y - y0) * rect.w;
            if (same) {
                const auto* in =
                    reinterpret_cast<const std::uint32_t*>(src + (y - view.y) * target_->pitch);
                std::copy(in + (vx0 - view.x), in + (vx1 - view.x), row + (vx0 - rect.x));
                continue;
            }
            const Tap& ty = rowTaps_[static_cast<std::size_t>(y - view.y)];
            scaleRow(row, reinterpret_cast<const std::uint32_t*>(src + ty.first * target_->pitch),
                     reinterpret_cast<const std::uint32_t*>(src + ty.second * target_->pitch),
                     ty.share, vx0, vx1, view.x, rect.x);
        }
        x11_->put(sendBand_.data(), rect.x, y0, rect.w, rows);
    }
}

// Sends the next band of the frame composed ahead to the server, one band a call, so that
// takeAhead() can later be followed by a quick switch. stagedRows_ says how far it has come: 0
// starts over, oh means complete, and -1, set by show(), means used up. A window of 918 rows takes
// 8 calls. A change of the window's size starts it again.
void SdlCanvas::stageAhead(int ow, int oh) {
    // about a tenth of a window a frame, so that no frame pays for all of it
    constexpr int kRows = 128;
    if (stagedRows_ == 0 || stagedW_ != ow || stagedH_ != oh) {
        stagedClear_ = aheadOps_.empty() ? clear_ : aheadOps_.front().color;
        stagedW_ = ow;
        stagedH_ = oh;
        stagedRows_ = 0;
    }
    if (stagedRows_ >= oh) return;
    const SDL_Rect view = letterboxed(ow, oh);
    const int y0 = stagedRows_, y1 = std::min(oh, y0 + kRows);
    // only this band is held here: the server keeps the bands sent
    const std::uint32_t bar = 0xff000000u | (static_cast<std::uint32_t>(stagedClear_.r) << 16) |
                              (static_cast<std::uint32_t>(stagedClear_.g) << 8) | stagedClear_.b;
    stagedPixels_.assign(static_cast<std::size_t>(ow) * (y1 - y0), bar);
    const int vy0 = std::max(y0, view.y), vy1 = std::min(y1, view.y + view.h);
    if (vy1 > vy0) {
        const bool same = view.w == kScreenW && view.h == kScreenH;
        // the rows of the frame composed ahead that these window rows sample
        const int s0 = same ? vy0 - view.y : rowTaps_[static_cast<std::size_t>(vy0 - view.y)].first;
        const int s1 =
            same ? vy1 - view.y : rowTaps_[static_cast<std::size_t>(vy1 - 1 - view.y)].second + 1;
        stageBand_.resize(static_cast<std::size_t>(s1 - s0) * kScreenW);
        SDL_Renderer* r = renderer_.get();
        const SDL_Rect rows{0, s0, kScreenW, s1 - s0};
        // A failure here or in reading back leaves stagedRows_ as it was, so the same band is
        // tried again in the next call. Until the picture is complete, show() will not use it.
        if (SDL_SetRenderTarget(r, aheadScreen_.get()) != 0) return;
        const int rc = SDL_RenderReadPixels(r, &rows, SDL_PIXELFORMAT_ARGB8888, stageBand_.data(),
                                            kScreenW * 4);
        SDL_SetRenderTarget(r, nullptr);
        if (rc != 0) return;
        const auto band = [&](int sy) { return stageBand_.data() + (sy - s0) * kScreenW; };
        for (int y = vy0; y < vy1; ++y) {
            std::uint32_t* row = stagedPixels_.data() + static_cast<std::size_t>(y - y0) * ow;
            if (same) {
                std::copy(band(y - view.y), band(y - view.y) + kScreenW, row + view.x);
                continue;
            }
            const Tap& ty = rowTaps_[static_cast<std::size_t>(y - view.y)];
            scaleRow(row, band(ty.first), band(ty.second), ty.share, view.x, view.x + view.w,
                     view.x);
        }
    }
    x11_->stage(stagedPixels_.data(), ow, oh, y0, y1);
    stagedRows_ = y1;
    if (stagedRows_ >= oh) {
        // Swapping with an empty vector gives the memory back, which clear() would not; neither
        // buffer is needed until another frame is staged.
        std::vector<std::uint32_t>().swap(stageBand_);
        std::vector<std::uint32_t>().swap(stagedPixels_);
    }
}

// Brings target_ to the window by one of three ways: sent through x11_, scaled into the window's
// surface, or, where that surface has an unusual format, converted by SDL. Usually just areas_
// goes out. Anything that makes the window's old contents unreliable sets showWhole_, and then the
// bars and the whole screen go out together.
void SdlCanvas::show() {
    SDL_Window* w = window_.get();
    std::uint8_t* px = nullptr;
    int pitch = 0, ow = 0, oh = 0;
    SDL_Surface* out = nullptr;
    if (x11_) {
        SDL_GetWindowSize(w, &ow, &oh);
    } else {
        out = SDL_GetWindowSurface(w);
        if (out) {
            const SDL_PixelFormat* f = out->format;
            // 32-bit pixels with red, green and blue where ARGB has them
            if (f->BytesPerPixel == 4 && f->Rmask == 0xff0000u && f->Gmask == 0xff00u &&
                f->Bmask == 0xffu) {
                px = static_cast<std::uint8_t*>(out->pixels);
                pitch = out->pitch;
            }
            ow = out->w;
            oh = out->h;
        }
    }
    if (!target_ || ow <= 0 || oh <= 0 || (!x11_ && !out && !px)) {
        // Nothing reached the window, and the next compose() will replace areas_, so this frame's
        // changes would be forgotten. The next frame that can be shown therefore goes out whole.
        showWhole_ = true;
        return;
    }
    if (useStaged_) {
        // the frame composed ahead, scaled and sent in the frames before: the server shows it
        useStaged_ = false;
        // The staged picture may stand in only if it is complete and was made for the present
        // window size and bar colour. areas_ now holds just the differences from the frame
        // composed ahead, so when the server cannot show that frame, the whole window has to be
        // sent instead.
        if (x11_ && !showWhole_ && stagedRows_ == oh && stagedW_ == ow && stagedH_ == oh &&
            shownW_ == ow && shownH_ == oh && clear_ == stagedClear_ && x11_->showStaged(ow, oh)) {
        } else {
            showWhole_ = true;
        }
        // Used up in either case; this keeps stageAhead() from being called until endAheadFrame()
        // sets it back to 0.
        stagedRows_ = -1;
    }
    // what the window shows is the server's, or else in the window surface px
    const void* on = x11_ ? static_cast<const void*>(x11_.get()) : px;
    // Sending changes alone relies on the last picture still being there. A different place to
    // write to, another window size or a new colour of the bars each break that.
    if (on != shownOn_ || ow != shownW_ || oh != shownH_ || !(clear_ == shownClear_))
        showWhole_ = true;
    const SDL_Rect view = letterboxed(ow, oh);
    // The taps depend on the size of the view and not on its position, so they are rebuilt only
    // when that size changes. This has to come before any scaling below.
    if (view.w != viewW_ || view.h != viewH_) {
        buildTaps(colTaps_, view.w, kScreenW);
        buildTaps(rowTaps_, view.h, kScreenH);
        viewW_ = view.w;
        viewH_ = view.h;
    }
    const bool locked = out && SDL_MUSTLOCK(out) && SDL_LockSurface(out) == 0;
    std::vector<SDL_Rect>& rects = shownRects_;
    rects.clear();
    if (x11_) {
        if (showWhole_) {
            rects.push_back({0, 0, ow, oh});
        } else {
            for (const SDL_Rect& a : areas_) {
                const auto [x0, x1] = reach(a.x, a.x + a.w, kScreenW, view.w, view.x);
                const auto [y0, y1] = reach(a.y, a.y + a.h, kScreenH, view.h, view.y);
                if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
            }
        }
    } else if (!px) {
        // an unusual window format: SDL converts, the whole picture every frame
        SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, clear_.r, clear_.g, clear_.b));
        // SDL_BlitScaled() writes the clipped rectangle back into its argument, so it is given a
        // copy of view.
        SDL_Rect to = view;
        SDL_BlitScaled(target_.get(), nullptr, out, &to);
        rects.push_back({0, 0, ow, oh});
    } else if (showWhole_) {
        const std::uint32_t bar = 0xff000000u | (static_cast<std::uint32_t>(clear_.r) << 16) |
                                  (static_cast<std::uint32_t>(clear_.g) << 8) | clear_.b;
        for (int y = 0; y < oh; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(px + y * pitch);
            std::fill(row, row + ow, bar);
        }
        scaleInto(px, pitch, view, kWholeScreen);
        rects.push_back({0, 0, ow, oh});
    } else {
        for (const SDL_Rect& a : areas_) {
            scaleInto(px, pitch, view, a);
            // The same reach() as in scaleInto(), so that the rectangles handed to the display are
            // exactly the pixels just written.
            const auto [x0, x1] = reach(a.x, a.x + a.w, kScreenW, view.w, view.x);
            const auto [y0, y1] = reach(a.y, a.y + a.h, kScreenH, view.h, view.y);
            if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    }
    if (locked) SDL_UnlockSurface(out);
    areas_.clear();
    sent_ = 0;
    for (const SDL_Rect& rc : rects) sent_ += static_cast<long long>(rc.w) * rc.h;
    if (!rects.empty()) {
        if (x11_) {
            for (const SDL_Rect& rc : rects) sendScaled(rc, view);
            // sent, not waited for
            x11_->flush();
        } else {
            SDL_UpdateWindowSurfaceRects(w, rects.data(), static_cast<int>(rects.size()));
        }
    }
    // Remembered for the comparison in the next call, which decides whether changes alone are
    // enough.
    shownOn_ = on;
    shownW_ = ow;
    shownH_ = oh;
    shownClear_ = clear_;
    showWhole_ = false;
    // After the current frame has gone out, so that what is shown now does not wait for the
    // staging.
    if (x11_ && aheadFrameReady_ && stagedRows_ >= 0) stageAhead(ow, oh);
}

// Points of the window become points of the screen, as the renderer of a window with a
// logical size brings them: mouse points in screen pixels, finger points in 0..1 of the
// screen with those in the bars clamped onto its edge.
int SDLCALL SdlCanvas::toScreen(void* self, SDL_Event* e) {
    // SDL calls a watch before it queues the event, so changing it in place is enough for the
    // program to read screen coordinates. It works from the window's size at that moment. The
    // return value means nothing for a watch.
    auto* c = static_cast<SdlCanvas*>(self);
    SDL_Window* w = c->window_.get();
    if (!w) return 1;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    const SDL_Rect view = letterboxed(ww, wh);
    if (view.w <= 0 || view.h <= 0) return 1;
    // the renderer's own scale: one for both axes, unless the window has the screen's shape
    float sx = static_cast<float>(ww) / kScreenW, sy = static_cast<float>(wh) / kScreenH;
    // With bars, one axis fits exactly and gives the scale for both. In a window twice as wide as
    // the screen and just as high, the scale is 1 and view.x is kScreenW / 2, so a mouse at
    // kScreenW / 2 + 30 becomes 30. A mouse point in the bars is not clamped and comes out below 0
    // or beyond the screen.
    if (view.w != ww || view.h != wh) sx = sy = view.w == ww ? sx : sy;
    const auto point = [&](Sint32& x, Sint32& y) {
        x = static_cast<Sint32>(static_cast<float>(x - view.x) / sx);
        y = static_cast<Sint32>(static_cast<float>(y - view.y) / sy);
    };
    const auto unit = [](float p, int at, int size) {
        // With a view 600 wide at 200 in a window of 1000, a finger at 0.5 is pixel 500 and
        // becomes (500 - 200) / 600 = 0.5; one at 0.1 is pixel 100, in the bar, and becomes 0.
        if (p < static_cast<float>(at)) return 0.0f;
        if (p >= static_cast<float>(at + size)) return 1.0f;
        return (p - static_cast<float>(at)) / static_cast<float>(size);
    };
    const Uint32 id = SDL_GetWindowID(w);
    switch (e->type) {
        case SDL_WINDOWEVENT:
            if (e->window.windowID != id) break;
            // what the display showed of the window may be gone
            if (e->window.event == SDL_WINDOWEVENT_EXPOSED ||
                e->window.event == SDL_WINDOWEVENT_SHOWN ||
                e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e->window.event == SDL_WINDOWEVENT_RESTORED)
                c->showWhole_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (e->motion.windowID != id) break;
            point(e->motion.x, e->motion.y);
            // A movement is a distance, so it is scaled but not shifted by the view's corner.
            e->motion.xrel = static_cast<Sint32>(static_cast<float>(e->motion.xrel) / sx);
            e->motion.yrel = static_cast<Sint32>(static_cast<float>(e->motion.yrel) / sy);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e->button.windowID != id) break;
            point(e->button.x, e->button.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (e->tfinger.windowID != id) break;
            e->tfinger.x = unit(e->tfinger.x * static_cast<float>(ww), view.x, view.w);
            e->tfinger.y = unit(e->tfinger.y * static_cast<float>(wh), view.y, view.h);
            break;
        default:
            break;
    }
    return 1;
}

// Opens the backdrop: until endBackdrop(), submitted ops are drawn into its texture at once and
// are not recorded in the frame. On false nothing was opened, and endBackdrop() must not be called
// for it. Meanwhile backdropDrawn_ is off, so drawBackdrop() refuses a half-made picture.
bool SdlCanvas::beginBackdrop(Color clear) {
    if (!SDL_RenderTargetSupported(renderer_.get())) return false;
    if (!backdrop_) {
        backdrop_.reset(screenTexture());
        if (!backdrop_) return false;
    }
    if (SDL_SetRenderTarget(renderer_.get(), backdrop_.get()) != 0) return false;
    backdropDrawn_ = false;
    backdropId_ = ++nextId_;  // new contents: a frame that shows it is a changed frame
    inBackdrop_ = true;
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_.get());
    return true;
}

// Closes what either beginBackdrop() or beginAhead() opened. Only the first makes the backdrop
// ready to show; a picture made ahead becomes the backdrop in takeAhead().
void SdlCanvas::endBackdrop() {
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    inBackdrop_ = false;
    if (intoAhead_) {
        intoAhead_ = false;
    } else {
        backdropDrawn_ = true;
    }
}

// Opens the next backdrop, which is built while the present one is still shown. fresh clears it
// and gives it a new id; without fresh, painting goes on over what earlier calls left, so the work
// can be spread over frames. Going on is refused once takeAhead() has used the picture. A fresh
// start also voids a frame composed ahead, which showed the old contents.
bool SdlCanvas::beginAhead(Color clear, bool fresh) {
    if (!SDL_RenderTargetSupported(renderer_.get())) return false;
    if (!fresh && (!aheadPicture_ || !aheadIntact_)) return false;
    if (!aheadPicture_) {
        aheadPicture_.reset(screenTexture());
        if (!aheadPicture_) return false;
    }
    if (SDL_SetRenderTarget(renderer_.get(), aheadPicture_.get()) != 0) return false;
    inBackdrop_ = true;
    intoAhead_ = true;
    if (fresh) {
        SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_.get());
        aheadIntact_ = true;
        aheadFrameReady_ = false;
        aheadId_ = ++nextId_;
    }
    return true;
}

// Records a whole frame into aheadOps_, leaving the ops of the current frame alone. It is refused
// while the picture ahead is still open, because submit() would then draw into that picture
// instead of recording.
bool SdlCanvas::beginAheadFrame(Color clear) {
    if (!aheadIntact_ || intoAhead_ || !SDL_RenderTargetSupported(renderer_.get())) return false;
    aheadFrameReady_ = false;
    aheadOps_.clear();
    aheadOps_.push_back(clearOp(clear));  // as beginFrame starts a frame
    intoAheadFrame_ = true;
    return true;
}

// Carries the id and the texture that takeAhead() will hand to the backdrop. The op that
// drawBackdrop() records afterwards therefore matches this one, and the first frame after the
// switch need not redraw the backdrop.
void SdlCanvas::drawAheadBackdrop() {
    Op op;
    op.blend = false;
    op.id = aheadId_;
    op.texture = aheadPicture_.get();
    op.dst = {0, 0, static_cast<float>(kScreenW), static_cast<float>(kScreenH)};
    submit(op);
}

// Draws the recorded frame whole into aheadScreen_. If that texture cannot be made or set as
// target, aheadFrameReady_ stays false from beginAheadFrame(), and takeAhead() brings over the
// backdrop alone.
void SdlCanvas::endAheadFrame() {
    intoAheadFrame_ = false;
    SDL_Renderer* r = renderer_.get();
    if (!aheadScreen_) {
        aheadScreen_.reset(screenTexture());
    }
    if (!aheadScreen_ || SDL_SetRenderTarget(r, aheadScreen_.get()) != 0) return;
    for (const Op& op : aheadOps_) run(op);
    SDL_SetRenderTarget(r, nullptr);
    aheadFrameReady_ = true;
    if (x11_) stagedRows_ = 0;  // the window's picture of it is made anew
}

// Makes the picture ahead the backdrop by swapping textures, so nothing is copied and the old
// backdrop serves as the next picture ahead. It returns false when there is no intact picture or
// one is still being painted. A frame composed ahead replaces the kept screen as well; without
// one, the next frame is compared with the last as usual.
bool SdlCanvas::takeAhead() {
    if (!aheadPicture_ || !aheadIntact_ || intoAhead_) return false;
    std::swap(backdrop_, aheadPicture_);
    backdropId_ = aheadId_;  // new contents: a frame that shows it is a changed frame
    backdropDrawn_ = true;
    aheadIntact_ = false;
    if (aheadFrameReady_) {
        // the next frame is drawn over this one where it differs from it
        std::swap(screen_, aheadScreen_);
        // The screen and its op list have to change together: changedAreas() takes lastOps_ as the
        // description of what the kept screen holds.
        lastOps_.swap(aheadOps_);
        // the window still shows the picture swapped out
        if (x11_) {
            useStaged_ = true;
        } else {
            showWhole_ = true;
        }
        screenDrawn_ = true;
        aheadFrameReady_ = false;
    }
    return true;
}

// Returns false when no finished backdrop exists, and then nothing is submitted. As its op is
// unblended and covers the screen, compose() can skip what was recorded before it.
bool SdlCanvas::drawBackdrop() {
    if (!backdrop_ || !backdropDrawn_) return false;
    Op op;
    op.blend = false;  // opaque over every pixel
    op.id = backdropId_;
    op.texture = backdrop_.get();
    op.dst = {0, 0, static_cast<float>(kScreenW), static_cast<float>(kScreenH)};
    submit(op);
    return true;
}

// The order is needed: the ops must be drawn before the retired textures they may name are freed,
// and only then does the list become the one the next frame is compared with. Pictures of rooms
// left behind are freed last, after the frame is shown.
void SdlCanvas::endFrame() {
    present(compose());
    retired_.clear();
    lastOps_.swap(ops_);
    ops_.clear();
    if (roomLeft_) {
        roomLeft_ = false;
        letGoOfRoomsLeft();
    }
    // Texts not drawn for a while are let go, so changing numbers do not pile up.
    if (frameNo_ % 120 == 0) {
        // This runs every 120 frames, so a text goes between 121 and 240 frames after its last
        // use: one last drawn in frame 119 goes in frame 240, one drawn in frame 120 in frame 360.
        // The textures can be freed directly, as the frame's ops are done.
        std::erase_if(textCache_,
                      [&](const auto& kv) { return frameNo_ - kv.second.lastUsed > 120; });
        if (widths_.size() > 4096) widths_.clear();
        if (blocks_.size() > 4096) blocks_.clear();
    }
}

StripInfo SdlCanvas::strip(std::string_view name) const {
    const StripDef* d = strips_.find(name);
    return d ? StripInfo{d->frames, d->width, d->height} : StripInfo{};
}

// Prepares a picture to be painted in one go or in bands. An empty job.surface tells paintRows()
// to paint straight into a locked texture; otherwise it paints on the Cairo surface and uploads
// from there. The job keeps a pointer to def, which therefore has to outlive it.
SdlCanvas::Painting SdlCanvas::startPainting(const StripDef& def, int frame, int w, int h,
                                             int alpha) {
    Painting job;
    job.def = &def;
    job.frame = frame;
    job.w = w;
    job.h = h;
    job.alpha = alpha;
    // A streaming texture of the software renderer locks onto its own pixels; others'
    // keep a copy of them on the side for as long as they live.
    if (target_) {
        job.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, w, h));
        if (job.texture) return job;
    }
    job.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    job.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, w, h));
    return job;
}

// Paints the rows [y0, y1) into memory that holds just those rows. The device offset moves them
// up: with y0 = 200, row 210 of the picture lands in row 10 of the band. On false, which a pitch
// Cairo cannot use also gives, the caller has to paint the picture another way.
bool SdlCanvas::paintBand(Painting& job, int y0, int y1, std::uint8_t* pixels, int pitch) {
    if (pitch % 4 != 0 || pitch < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, job.w))
        return false;
    sdl::CairoSurface band(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, job.w, y1 - y0, pitch));
    if (cairo_surface_status(band.get()) != CAIRO_STATUS_SUCCESS) return false;
    {
        // cleared by Cairo, which then knows it clear and paints on it as on a new surface
        sdl::CairoContext cr(cairo_create(band.get()));
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr.get());
    }
    // the picture's own coordinates, as if the whole of it were there
    cairo_surface_set_device_offset(band.get(), 0, -y0);
    {
        sdl::CairoContext cr(cairo_create(band.get()));
        paintInto(job, cr.get(), y0, y1);
    }
    cairo_surface_flush(band.get());
    if (!unpremultiply(pixels, job.w, y1 - y0, pitch)) job.opaque = false;
    return true;
}

// The clip is set before the scale, so it counts in the picture's finished pixels. Scaling lies
// between save and restore so that it does not touch the fading at the end.
void SdlCanvas::paintInto(const Painting& job, cairo_t* cr, int y0, int y1) {
    const StripDef& def = *job.def;
    // each band is clipped to its rows, and the picture comes out the same
    cairo_rectangle(cr, 0, y0, job.w, y1 - y0);
    cairo_clip(cr);
    // A faded picture is painted whole into a group and then laid down once with the alpha. Fading
    // each shape by itself would let the shapes beneath show through where they overlap.
    if (job.alpha < 255) cairo_push_group(cr);
    cairo_save(cr);
    if (job.w != def.width || job.h != def.height) {
        cairo_scale(cr, static_cast<double>(job.w) / def.width,
                    static_cast<double>(job.h) / def.height);
    }
    if (def.paint) def.paint(cr, job.frame);
    cairo_restore(cr);
    if (job.alpha < 255) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, job.alpha / 255.0);
    }
}

// Paints the next rows of a job and tells whether the picture is finished; the last band is cut to
// the picture's height. job.row remembers the place between calls, which may lie in different
// frames.
bool SdlCanvas::paintRows(Painting& job, int rows) {
    const int end = std::min(job.h, job.row + rows);
    if (!job.surface) {
        const SDL_Rect band{0, job.row, job.w, end - job.row};
        void* px = nullptr;
        int pitch = 0;
        bool painted = false;
        if (job.texture && SDL_LockTexture(job.texture.get(), &band, &px, &pitch) == 0) {
            painted = paintBand(job, job.row, end, static_cast<std::uint8_t*>(px), pitch);
            SDL_UnlockTexture(job.texture.get());
        }
        if (!painted) {
            // painted again from the top the other way
            job.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.w, job.h));
            job.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STATIC, job.w, job.h));
            // The rows painted so far are in the texture just replaced, so the count and the
            // opaque flag start over. The surface is set now, so the repeated call takes the other
            // branch and does not come back here.
            job.row = 0;
            job.opaque = true;
            return paintRows(job, rows);
        }
        job.row = end;
        return job.row >= job.h;
    }
    {
        sdl::CairoContext cr(cairo_create(job.surface.get()));
        paintInto(job, cr.get(), job.row, end);
    }
    // later bands leave these rows as they are
    cairo_surface_flush(job.surface.get());
    const int stride = cairo_image_surface_get_stride(job.surface.get());
    unsigned char* rowsAt = cairo_image_surface_get_data(job.surface.get()) + job.row * stride;
    if (!unpremultiply(rowsAt, job.w, end - job.row, stride)) job.opaque = false;
    // unpremultiply() changed the pixels behind Cairo's back. Cairo has to be flushed before such
    // a change and told of it afterwards, or it may go on with an outdated copy when the next band
    // is painted.
    cairo_surface_mark_dirty_rectangle(job.surface.get(), 0, job.row, job.w, end - job.row);
    if (job.texture) {
        const SDL_Rect band{0, job.row, job.w, end - job.row};
        SDL_UpdateTexture(job.texture.get(), &band, rowsAt, stride);
    }
    job.row = end;
    return job.row >= job.h;
}

// Takes the texture out of the job, which cannot be painted further. The fresh id comes from the
// counter that texts and backdrops use too, so a repainted picture shows up as a change between
// frames. The texture may be null if SDL could not make one; the drawing methods check for that.
SdlCanvas::Painted SdlCanvas::finishPainting(Painting& job) {
    ++paintedCount_;
    Painted p;
    p.w = job.w;
    p.h = job.h;
    p.id = ++nextId_;
    p.opaque = job.opaque;
    p.texture = std::move(job.texture);
    return p;
}

SdlCanvas::Painted SdlCanvas::paint(const StripDef& def, int frame, int w, int h, int alpha) {
    Painting job = startPainting(def, frame, w, h, alpha);
    paintRows(job, h);
    return finishPainting(job);
}

// Serves pictures in the strip's own size, painting a frame the first time it is asked for. frame
// indexes the vector directly and must lie within the strip; pictureSize() wraps it for callers
// that pass through picture(). done is set even when no texture came out, so a failure is not
// repeated at every draw.
const SdlCanvas::Painted& SdlCanvas::framePainted(std::string_view name, const StripDef& def,
                                                  int frame, bool drawing) {
    auto it = painted_.find(name);
    if (it == painted_.end()) {
        it = painted_.emplace(std::string(name), std::vector<Painted>(def.frames)).first;
    }
    Painted& p = it->second[static_cast<std::size_t>(frame)];
    if (!p.done) {
        p = paint(def, frame, def.width, def.height);
        p.done = true;
        // Notes a picture that had to be painted in the middle of drawing, such as "name#3", which
        // prepare() and paintAhead() could have had ready.
        if (drawing) paintedOnDemand_.push_back(std::string(name) + '#' + std::to_string(frame));
    }
    serve(p, drawing, false);
    return p;
}

// Serves pictures of another size or alpha, each painted at exactly the pixels it fills rather
// than scaled from the strip's own. The pointer is good until the cache lets the entry go, so it
// should be used before another picture is asked for.
const SdlCanvas::Painted* SdlCanvas::sized(std::string_view name, const StripDef& def, int frame,
                                           int w, int h, int alpha, bool drawing) {
    SizedKey key{std::string(name), frame, w, h, alpha};
    if (auto it = sized_.find(key); it != sized_.end()) {
        serve(it->second, drawing, false);
        return &it->second;
    }
    if (sized_.size() > 4096) {  // sizes that come and go must not pile up
        // Ops of the present frame may already name these textures, so they are retired rather
        // than freed.
        for (auto& kv : sized_) retire(std::move(kv.second.texture));
        sized_.clear();
    }
    if (drawing)
        paintedOnDemand_.push_back(std::string(name) + '#' + std::to_string(frame) + '@' +
                                   std::to_string(w) + 'x' + std::to_string(h));
    Painted& p = sized_.emplace(std::move(key), paint(def, frame, w, h, alpha)).first->second;
    serve(p, drawing, false);
    return &p;
}

void SdlCanvas::paintAll() {
    for (const auto& [name, def] : strips_.all()) {
        for (int f = 0; f < def.frames; ++f) framePainted(name, def, f);
    }
}

// Only queues the work; paintAhead() does it. A negative frame asks for the whole strip: -1 on a
// strip of 8 frames queues 0 to 7. An unknown name or a frame past the end is ignored. The scales
// and alpha should be those later drawn with, since each combination is a picture of its own.
void SdlCanvas::prepare(std::string_view name, int frame, float xscale, float yscale, float alpha) {
    const StripDef* def = strips_.find(name);
    if (!def || frame >= def->frames) return;
    for (int f = frame < 0 ? 0 : frame; f < (frame < 0 ? def->frames : frame + 1); ++f) {
        // one painted already is held from now on, so that no room left lets it go first
        if (holding_) {
            const auto size = pictureSize(*def, f, xscale, yscale, alpha);
            if (Painted* p = size ? findPainted(std::string(name), *def, *size) : nullptr) {
                p->held = true;
                continue;
            }
        }
        ahead_.push_back({std::string(name), f, xscale, yscale, alpha, holding_});
    }
}

// Starts a new set of held pictures. The marks of the old set are taken off, but its pictures stay
// until letGoOfRoomsLeft() finds them unused, so those that prepare() names again are marked and
// need no repainting.
void SdlCanvas::beginHeld() {
    holding_ = true;
    for (auto& [name, frames] : painted_) {
        for (Painted& p : frames) p.held = false;
    }
    for (auto& [key, p] : sized_) p.held = false;
    // what was asked for the set before is not wanted any more
    std::erase_if(ahead_, [](const Ahead& a) { return a.held; });
    if (banded_ && banded_->held) banded_.reset();
}

void SdlCanvas::roomChanged(bool composedAhead) {
    ++roomNo_;
    // Between frames no op names a picture. Letting go costs time, which then the last
    // frame of the room left pays, not the first of a room that was composed ahead to be
    // quick.
    if (composedAhead) {
        letGoOfRoomsLeft();
    } else {
        roomLeft_ = true;
    }
}

// Frees pictures that are not held and whose room number lies below the current one. It frees
// textures at once instead of retiring them, so it may run only when no recorded op names them.
// Frames of a strip share a vector and are emptied one by one; the strip's entry goes when no
// painted frame is left in it.
void SdlCanvas::letGoOfRoomsLeft() {
    const auto gone = [this](const Painted& p) { return !p.held && p.room < roomNo_; };
    for (auto it = painted_.begin(); it != painted_.end();) {
        bool any = false;
        for (Painted& p : it->second) {
            if (p.done && gone(p)) p = Painted{};
            any = any || p.done;
        }
        it = any ? std::next(it) : painted_.erase(it);
    }
    std::erase_if(sized_, [&](const auto& kv) { return gone(kv.second); });
    std::erase_if(byKey_, [&](const auto& kv) { return gone(kv.second.picture); });
}

// Counts four bytes a pixel, so a picture of 100 x 50 adds 20000. Texts and the screen-sized
// textures are not included.
long long SdlCanvas::keptPictureBytes() const {
    long long bytes = 0;
    const auto add = [&bytes](const Painted& p) {
        if (p.texture) bytes += 4LL * p.w * p.h;
    };
    for (const auto& [name, frames] : painted_) {
        for (const Painted& p : frames) add(p);
    }
    for (const auto& [key, p] : sized_) add(p);
    for (const auto& [key, e] : byKey_) add(e.picture);
    return bytes;
}

// Works off what prepare() queued until the budget in milliseconds is spent, and returns true
// while something is left, so it can be called once a frame. The time is checked between steps:
// one step may overrun the budget, and a budget of 0 does nothing.
bool SdlCanvas::paintAhead(double budgetMs) {
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    // A large picture is painted a band of rows at a time, so that no frame pays for all
    // of it: about this many pixels a band.
    constexpr int kBandPixels = 96 * 1024;
    while ((banded_ || !ahead_.empty()) && spent() < budgetMs) {
        if (!banded_) {
            const Ahead a = std::move(ahead_.front());
            ahead_.pop_front();
            const StripDef* def = strips_.find(a.name);
            if (!def) continue;
            const auto size = pictureSize(*def, a.frame, a.xscale, a.yscale, a.alpha);
            if (!size) continue;
            // The limit is 196608 pixels: a picture of 512 x 384 is just painted in one go, while
            // one of 512 x 400 is painted in bands. One that is painted already goes this way too,
            // as picture() then only looks it up.
            if (size->w * size->h <= 2 * kBandPixels || isPainted(a.name, *def, *size)) {
                picture(a.name, *def, a.frame, a.xscale, a.yscale, a.alpha, false);
                // The mark is only added here. A request that is not held must not take it from a
                // picture of the held set.
                if (Painted* p = findPainted(a.name, *def, *size)) p->held = p->held || a.held;
                continue;
            }
            banded_ =
                Banded{a.name, *size,
                       startPainting(*def, size->frame, size->w, size->h, size->alpha), a.held};
        }
        Banded& b = *banded_;
        // A width of 512 gives 98304 / 512 = 192 rows a band, so a picture of 400 rows takes three
        // passes. The least of 16 rows keeps very wide pictures moving. After an unfinished band
        // the loop checks the time again.
        if (!paintRows(b.job, std::max(16, kBandPixels / b.size.w))) continue;
        // painted meanwhile because a frame drew it: this one is not needed
        const StripDef* def = strips_.find(b.name);
        if (Painted* was = def ? findPainted(b.name, *def, b.size) : nullptr) {
            was->held = was->held || b.held;
        } else if (def) {
            Painted p = finishPainting(b.job);
            serve(p, false, b.held);
            // Stored by the same rule that picture() looks up by; in the wrong cache the finished
            // picture would not be found and would be painted again while drawing.
            if (b.size.w == def->width && b.size.h == def->height && b.size.alpha == 255) {
                auto it = painted_.find(b.name);
                if (it == painted_.end())
                    it = painted_.emplace(b.name, std::vector<Painted>(def->frames)).first;
                p.done = true;
                it->second[static_cast<std::size_t>(b.size.frame)] = std::move(p);
            } else {
                sized_.emplace(SizedKey{b.name, b.size.frame, b.size.w, b.size.h, b.size.alpha},
                               std::move(p));
            }
        }
        banded_.reset();
    }
    return banded_ || !ahead_.empty();
}

// Turns a request into the exact picture it needs, or into nothing when none of it would show.
// prepare(), paintAhead() and drawing share this rounding, so a picture made ahead is the one
// found later. Frames wrap round: in a strip of 8, -1 becomes 7 and 9 becomes 1. Mirroring does
// not matter here, as the size uses the absolute scale. An alpha of 0.001 rounds to 0 and counts
// as invisible.
std::optional<SdlCanvas::PictureSize> SdlCanvas::pictureSize(const StripDef& def, int frame,
                                                             float xscale, float yscale,
                                                             float alpha) {
    if (def.frames <= 0 || alpha <= 0) return std::nullopt;
    PictureSize size;
    size.frame = ((frame % def.frames) + def.frames) % def.frames;
    size.w = static_cast<int>(std::lround(def.width * std::abs(xscale)));
    size.h = static_cast<int>(std::lround(def.height * std::abs(yscale)));
    if (size.w <= 0 || size.h <= 0) return std::nullopt;
    size.alpha = static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    if (size.alpha == 0) return std::nullopt;
    return size;
}

// Looks without painting. Which cache to ask follows from size and alpha, as in findPainted() and
// picture(); the three have to agree.
bool SdlCanvas::isPainted(const std::string& name, const StripDef& def,
                          const PictureSize& size) const {
    if (size.w == def.width && size.h == def.height && size.alpha == 255) {
        auto it = painted_.find(name);
        return it != painted_.end() && it->second[static_cast<std::size_t>(size.frame)].done;
    }
    return sized_.count(SizedKey{name, size.frame, size.w, size.h, size.alpha}) != 0;
}

// Returns the cached picture to be changed, for instance marked as held, or null when it is not
// painted yet. size.frame must already be wrapped by pictureSize().
SdlCanvas::Painted* SdlCanvas::findPainted(const std::string& name, const StripDef& def,
                                           const PictureSize& size) {
    if (size.w == def.width && size.h == def.height && size.alpha == 255) {
        auto it = painted_.find(name);
        if (it == painted_.end()) return nullptr;
        Painted& p = it->second[static_cast<std::size_t>(size.frame)];
        return p.done ? &p : nullptr;
    }
    auto it = sized_.find(SizedKey{name, size.frame, size.w, size.h, size.alpha});
    return it == sized_.end() ? nullptr : &it->second;
}

const SdlCanvas::Painted* SdlCanvas::picture(std::string_view name, const StripDef& def, int frame,
                                             float xscale, float yscale, float alpha,
                                             bool drawing) {
    const auto size = pictureSize(def, frame, xscale, yscale, alpha);
    if (!size) return nullptr;
    if (size->w == def.width && size->h == def.height && size->alpha == 255)
        return &framePainted(name, def, size->frame, drawing);
    return sized(name, def, size->frame, size->w, size->h, size->alpha, drawing);
}

// The op takes the painted picture's own size, so it is copied pixel for pixel. The alpha is
// already in the picture, so the op sets none. With a negative xscale the picture lies on the
// other side of x: one 40 wide at x = 100 covers 60 to 100.
void SdlCanvas::drawSprite(std::string_view name, int frame, float x, float y, float xscale,
                           float yscale, float alpha) {
    const StripDef* def = strips_.find(name);
    if (!def) return;
    const Painted* p = picture(name, *def, frame, xscale, yscale, alpha, true);
    if (!p) return;
    const auto w = static_cast<float>(p->w), h = static_cast<float>(p->h);
    if (!p->texture) return;
    Op op;
    // Blending costs the software renderer dearly; a fully covered picture is a plain copy.
    op.blend = !p->opaque;
    op.id = p->id;
    op.texture = p->texture.get();
    // A negative scale mirrors the picture about its anchor.
    op.dst = {xscale < 0 ? x - w : x, yscale < 0 ? y - h : y, w, h};
    op.flip = static_cast<std::uint8_t>((xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                        (yscale < 0 ? SDL_FLIP_VERTICAL : 0));
    submit(op);
}

// Keeps one picture for each key and calls paint again only when the version or the size differs.
// The caller has to change version whenever paint would draw something else; otherwise the old
// picture stays.
void SdlCanvas::drawPainted(std::string_view key, unsigned version, int w, int h, float x, float y,
                            const Painter& paint) {
    if (w <= 0 || h <= 0 || !paint) return;
    auto it = byKey_.find(key);
    if (it == byKey_.end() || it->second.version != version || it->second.w != w ||
        it->second.h != h) {
        // The painter is wrapped as a strip of one frame, so it goes through the same painting as
        // the strips. It is captured by reference, which is fine because paint() finishes the
        // picture before def goes out of scope.
        const StripDef def{1, w, h, [&paint](cairo_t* cr, int) { paint(cr); }};
        PaintedByKey entry{version, w, h, this->paint(def, 0, w, h)};
        if (it == byKey_.end()) {
            it = byKey_.emplace(std::string(key), std::move(entry)).first;
        } else {
            // The same key may have been drawn earlier in this frame with its old version, so the
            // old texture has to last until the frame is composed.
            retire(std::move(it->second.picture.texture));
            it->second = std::move(entry);
        }
    }
    Painted& p = it->second.picture;
    serve(p, true, false);
    if (!p.texture) return;
    Op op;
    op.blend = !p.opaque;
    op.id = p.id;
    op.texture = p.texture.get();
    op.dst = {x, y, static_cast<float>(w), static_cast<float>(h)};
    submit(op);
}

namespace {

int boxWidth(const TextStyle& s) {
    // Whole pixels, as fit() floors the width too: boxes of 200.2 and 200.9 share one layout. A
    // negative value becomes 0, which sets no limit.
    return static_cast<int>(std::floor(std::max(0.0f, s.maxWidth)));
}
int boxHeight(const TextStyle& s) {
    return static_cast<int>(std::floor(std::max(0.0f, s.maxHeight)));
}

}  // namespace

// Finds or makes the painted text for a style. The key holds what changes the pixels, colour and
// alignment included; alpha and position are left out because drawText() applies them, so a fading
// or moving text keeps its texture. Of the colour (255, 128, 0) the key holds 0xff8000.
SdlCanvas::TextEntry* SdlCanvas::laidOut(std::string_view text, const TextStyle& style) {
    const Color c = style.color;
    const TextKeyView key{.text = text,
                          .font = static_cast<int>(style.font),
                          .maxWidth = boxWidth(style),
                          .maxLines = std::max(0, style.maxLines),
                          .align = static_cast<int>(style.align),
                          .maxHeight = boxHeight(style),
                          .minSize = static_cast<int>(style.minSize),
                          .maxSize = static_cast<int>(style.maxSize),
                          .rgb = static_cast<std::uint32_t>((c.r << 16) | (c.g << 8) | c.b)};
    auto it = textCache_.find(key);
    if (it == textCache_.end()) {
        // a bound for texts that keep changing faster than they are let go
        if (textCache_.size() > 2048) {
            for (auto& kv : textCache_) retire(std::move(kv.second.texture));
            textCache_.clear();
        }
        const PangoText::Laid laid = pango_.fit(text, style);
        PangoText::Painted p = pango_.paint(laid, c);
        TextEntry e;
        e.id = ++nextId_;
        e.block = laid.block;
        e.w = p.w;
        e.h = p.h;
        e.dx = p.dx;
        e.dy = p.dy;
        if (p.surface) {
            unsigned char* data = cairo_image_surface_get_data(p.surface.get());
            const int stride = cairo_image_surface_get_stride(p.surface.get());
            // The SDL surface made next only borrows Cairo's memory, so p.surface has to live
            // until the texture is created, which copies the pixels. They must be straight alpha
            // by then.
            unpremultiply(data, p.w, p.h, stride);
            sdl::Surface s(SDL_CreateRGBSurfaceWithFormatFrom(data, p.w, p.h, 32, stride,
                                                              SDL_PIXELFORMAT_ARGB8888));
            e.texture.reset(s ? SDL_CreateTextureFromSurface(renderer_.get(), s.get()) : nullptr);
        }
        // The lookup key merely views the caller's text; own() gives the key that is stored.
        it = textCache_.emplace(own(key), std::move(e)).first;
    }
    it->second.lastUsed = frameNo_;
    return &it->second;
}

// x is the left edge, the middle or the right edge, as the alignment says: for a text 80 wide at x
// = 300, left is 300, 260 or 220. With vcenter, y is the middle of the block instead of its top.
void SdlCanvas::drawText(std::string_view text, float x, float y, const TextStyle& style) {
    if (text.empty() || style.alpha <= 0) return;
    TextEntry* e = laidOut(text, style);
    if (!e->texture) return;
    const float w = e->block.w;
    float left = x;
    if (style.align == HAlign::Center) left = x - w / 2;
    if (style.align == HAlign::Right) left = x - w;
    const float top = style.vcenter ? y - e->block.h / 2 : y;
    // what is composed ahead is not on the screen yet
    if (!intoAhead_ && !intoAheadFrame_) {
        reportText({std::string(text), std::round(left), std::round(top), e->block.w, e->block.h,
                    style.color, style.alpha, style.font, e->block.size, e->block.fit,
                    style.clearance, e->block.shown});
        // Hidden texts are reported all the same, because the report comes first; only the drawing
        // is left out.
        if (textsHidden()) return;
    }
    Op op;
    op.alpha = static_cast<std::uint8_t>(std::lround(std::clamp(style.alpha, 0.0f, 1.0f) * 255));
    op.id = e->id;
    op.texture = e->texture.get();
    // whole pixels, so that the glyphs stay as crisp as they were painted
    op.dst = {std::round(left) + static_cast<float>(e->dx),
              std::round(top) + static_cast<float>(e->dy), static_cast<float>(e->w),
              static_cast<float>(e->h)};
    submit(op);
}

// Measures a text without painting it, by the same fit() that laidOut() uses, so the block matches
// what would be drawn. Colour and alignment are not in this key, as they do not change the block's
// size.
TextBlock SdlCanvas::fitText(std::string_view text, const TextStyle& style) const {
    if (text.empty()) return {};
    const TextKeyView key{.text = text,
                          .font = static_cast<int>(style.font),
                          .maxWidth = boxWidth(style),
                          .maxLines = std::max(0, style.maxLines),
                          .maxHeight = boxHeight(style),
                          .minSize = static_cast<int>(style.minSize),
                          .maxSize = static_cast<int>(style.maxSize)};
    if (auto it = blocks_.find(key); it != blocks_.end()) return it->second;
    const TextBlock b = pango_.fit(text, style).block;
    blocks_.emplace(own(key), b);
    return b;
}

void SdlCanvas::fillRect(float x, float y, float w, float h, Color c, float alpha) {
    Op op;
    op.kind = Op::Kind::Fill;
    op.color = c;
    // Clamped before the conversion: an alpha of 1.2 would give 306, which wraps to 50 in a byte
    // and would turn an opaque fill faint. 0.5 gives 128.
    op.alpha = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    op.dst = {x, y, w, h};
    submit(op);
}

// The width of the widest line at the font's own size, without any box. Text and font alone make
// up the key, so the rest of a style has no say in it.
float SdlCanvas::textWidth(std::string_view text, Font font) const {
    const TextKeyView key{.text = text, .font = static_cast<int>(font)};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    const float w = pango_.naturalWidth(text, font);
    widths_.emplace(own(key), w);
    return w;
}

float SdlCanvas::lineHeight(Font font) const {
    return pango_.lineHeight(font);
}

// The last finished frame in screen size, or nothing when the canvas draws with a renderer of the
// window. Rows are copied one by one, since the surface's pitch may be longer than its width.
std::vector<std::uint32_t> SdlCanvas::pixels() const {
    std::vector<std::uint32_t> out;
    if (!target_) return out;
    out.reserve(static_cast<std::size_t>(kScreenW) * kScreenH);
    for (int y = 0; y < target_->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(target_->pixels) + y * target_->pitch);
        out.insert(out.end(), row, row + target_->w);
    }
    return out;
}

// Takes the picture from the best place there is: target_, else the kept screen, else the window
// read back and scaled down to the screen's size. The first two are free of bars and scaling. On
// failure it returns false and, if error is given, puts the reason there.
bool SdlCanvas::savePng(const std::string& path, std::string* error) {
    sdl::Surface shot(
        SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_Renderer* r = renderer_.get();
    if (target_) {
        // draw calls still queued in the renderer reach the surface first
        SDL_RenderFlush(r);
        SDL_BlitSurface(target_.get(), nullptr, shot.get(), nullptr);
    } else if (screenDrawn_ && SDL_SetRenderTarget(r, screen_.get()) == 0) {
        // the kept screen holds the last frame at the screen's own size, without the bars
        const int rc =
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
        SDL_SetRenderTarget(r, nullptr);
        if (rc != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
    } else {
        // Read the window back at its own size, then take the screen out of its bars.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        sdl::Surface raw(SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888));
        // The logical size is switched off so that the read covers the whole window with its bars,
        // which view expects. It is set again before the result is checked, so a failed read does
        // not leave the renderer without it.
        SDL_RenderSetLogicalSize(r, 0, 0);
        const int rc = raw ? SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, raw->pixels,
                                                  raw->pitch)
                           : -1;
        SDL_RenderSetLogicalSize(r, kScreenW, kScreenH);
        if (rc != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        const SDL_Rect view = letterboxed(ow, oh);
        SDL_BlitScaled(raw.get(), &view, shot.get(), nullptr);
    }
    // Screenshots are opaque like the screen.
    SDL_SetSurfaceBlendMode(shot.get(), SDL_BLENDMODE_NONE);
#ifdef __EMSCRIPTEN__
    // Cairo writes the PNG in the browser, which has no SDL_image; the pixels are opaque,
    // so Cairo's premultiplied ARGB is the same as SDL's.
    cairo_surface_t* png =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(shot->pixels),
                                            CAIRO_FORMAT_ARGB32, shot->w, shot->h, shot->pitch);
    // The Cairo surface borrows shot's pixels and is destroyed before the status is looked at, so
    // both ways out release it while shot still lives.
    const cairo_status_t st = cairo_surface_write_to_png(png, path.c_str());
    cairo_surface_destroy(png);
    if (st != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairo_status_to_string(st);
        return false;
    }
#else
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
#endif
    return true;
}

}  // namespace zubrel

// What the window shows, read back from the X server: frames that send only what changed
// leave the window as a frame sent whole does, at the letterboxed place and scale. Run
// under Xvfb by with_xvfb.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/SdlCanvas.h"
// last: Xlib's macros (None, Bool) would break the headers above
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zubrel {
namespace {

struct Shown {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;  // RGB
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

// The window's pixels once the server has taken every request the canvas sent.
Shown grab(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    EXPECT_TRUE(SDL_GetWindowWMInfo(window, &info));
    Display* d = info.info.x11.display;
    XSync(d, False);
    XWindowAttributes a;
    XGetWindowAttributes(d, info.info.x11.window, &a);
    XImage* im = XGetImage(d, info.info.x11.window, 0, 0, static_cast<unsigned>(a.width),
                           static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    Shown s;
    if (!im) return s;
    s.w = a.width;
    s.h = a.height;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            s.px.push_back(static_cast<std::uint32_t>(XGetPixel(im, x, y)) & 0xffffffu);
    XDestroyImage(im);
    return s;
}

void resize(SdlCanvas& canvas, int w, int h) {
    SDL_SetWindowSize(canvas.window(), w, h);
    bool done = false;
    for (int i = 0; i < 500 && !done; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                done = e.window.data1 == w && e.window.data2 == h;
        }
        SDL_Delay(10);
    }
    ASSERT_TRUE(done) << "the window did not take " << w << "x" << h;
}

constexpr Color kBack{20, 30, 60};
constexpr Color kRed{230, 40, 40};
constexpr Color kGreen{40, 200, 90};

// A block that walks across the screen, a half-covering shade, a thin line at half pixels.
void scene(SdlCanvas& c, int step) {
    c.beginFrame(kBack);
    c.fillRect(60.0f + 90 * step, 100.0f + 170 * step, 160, 120, kRed, 1);
    c.fillRect(0, 900, 720, 200, kGreen, 0.5f);
    c.fillRect(33.5f + 40 * step, 40.5f, 3, 700, kGreen, 1);
    c.endFrame();
}

TEST(WindowShown, ChangedPartsLeaveWhatAWholeFrameShows) {
    Strips strips;
    SdlCanvas canvas(strips, SdlCanvas::Mode::Window);
    // portrait at 0.7 of the screen's size, landscape with bars, and the screen's own size
    const struct { int w, h; } sizes[] = {{504, 896}, {1000, 640}, {720, 1280}};
    for (const auto& size : sizes) {
        resize(canvas, size.w, size.h);
        for (int step = 0; step < 5; ++step) {
            scene(canvas, step);
            if (step > 0) {
                EXPECT_LT(canvas.pixelsSent(), size.w * size.h / 4) << "step " << step;
            }
        }
        const Shown partly = grab(canvas.window());
        canvas.composeWhole();
        canvas.backdropLost();
        scene(canvas, 4);
        // the same frame again, composed and sent whole
        const Shown whole = grab(canvas.window());
        ASSERT_EQ(partly.w, size.w);
        ASSERT_EQ(partly.h, size.h);
        int differ = 0;
        for (std::size_t i = 0; i < partly.px.size(); ++i) differ += partly.px[i] != whole.px[i];
        EXPECT_EQ(differ, 0) << "pixels left stale at " << size.w << "x" << size.h;

        // the block's middle where the letterbox puts it, and the bars in the back colour
        const float s = std::min(size.w / 720.0f, size.h / 1280.0f);
        const int left = static_cast<int>((size.w - 720 * s) / 2);
        const int top = static_cast<int>((size.h - 1280 * s) / 2);
        const std::uint32_t red = (kRed.r << 16) | (kRed.g << 8) | kRed.b;
        const std::uint32_t back = (kBack.r << 16) | (kBack.g << 8) | kBack.b;
        EXPECT_EQ(partly.at(left + static_cast<int>((60 + 360 + 80) * s),
                            top + static_cast<int>((100 + 680 + 60) * s)),
                  red);
        // where the block was at the start, the back shows again
        EXPECT_EQ(partly.at(left + static_cast<int>(140 * s), top + static_cast<int>(160 * s)),
                  back);
        if (left > 0) {
            EXPECT_EQ(partly.at(left / 2, size.h / 2), back);
            EXPECT_EQ(partly.at(size.w - 1 - left / 2, size.h / 2), back);
        }
    }
}

int differing(const Shown& a, const Shown& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.px.size() && i < b.px.size(); ++i) n += a.px[i] != b.px[i];
    return n;
}

// A frame composed ahead over a back of its own, as the game screen's first frame is, while
// other frames are shown; the frame that takes it changes a small part of it.
void ahead(SdlCanvas& c) {
    ASSERT_TRUE(c.beginAhead(kBack, true));
    c.fillRect(0, 0, 720, 640, kGreen, 1);
    c.fillRect(100.5f, 700, 300, 400, kRed, 0.6f);
    c.endBackdrop();
    ASSERT_TRUE(c.beginAheadFrame(kBack));
    c.drawAheadBackdrop();
    c.fillRect(500, 200, 100, 100, kRed, 1);
    c.endAheadFrame();
}
void taken(SdlCanvas& c, bool take) {
    c.beginFrame(kBack);
    if (take) {
        ASSERT_TRUE(c.takeAhead());
    }
    ASSERT_TRUE(c.drawBackdrop());
    c.fillRect(500, 200, 100, 100, kRed, 1);
    c.fillRect(40, 1200, 60, 30, kRed, 1);  // not in the frame composed ahead
    c.endFrame();
}

TEST(WindowShown, TheFrameComposedAheadIsShownFromTheServersCopy) {
    Strips strips;
    SdlCanvas canvas(strips, SdlCanvas::Mode::Window);
    for (const auto& size : {std::pair{504, 896}, std::pair{1000, 640}}) {
        resize(canvas, size.first, size.second);
        scene(canvas, 0);
        ahead(canvas);
        // frames meanwhile, in which the window's picture of it is sent ahead
        for (int step = 1; step < 12; ++step) scene(canvas, step % 5);
        taken(canvas, true);
        EXPECT_LT(canvas.pixelsSent(), size.first * size.second / 4)
            << "the frame taken ahead was sent whole at " << size.first << "x" << size.second;
        const Shown first = grab(canvas.window());
        canvas.composeWhole();
        taken(canvas, false);
        const Shown whole = grab(canvas.window());
        ASSERT_EQ(first.px.size(), whole.px.size());
        EXPECT_EQ(differing(first, whole), 0) << size.first << "x" << size.second;
    }
}

}  // namespace
}  // namespace zubrel

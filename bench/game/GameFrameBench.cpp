// The cost of one frame of the game screen (step and draw, planet theme) on the headless
// software renderer, against an empty frame of the same canvas in the same run; and, for
// what it is, a frame while the dice roll.
//
//   game_frame_bench [FRAMES] [--theme N] [--window] [--shots DIR]
//
// --window measures the window instead (a display is needed), and then the same frames
// headless in the same run, and prints the window's cost against them. With --shots it
// writes the game screen in each layout, game type and theme instead.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/HeadlessRig.h"
#include "app/Loop.h"

using namespace zubrel;

namespace {

struct Rig : HeadlessRig {
    explicit Rig(SdlCanvas::Mode mode = SdlCanvas::Mode::Headless) : HeadlessRig(mode) {
        app.engine.registerRoom("room_BenchEmpty", [](Engine&) {});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runFrame(app, {});
    }
    void tap(const std::string& name) {
        Control* c = app.engine.findFirst(name);
        if (!c) return;
        float x, y, w, h;
        app.engine.tapArea(*c, x, y, w, h);
        runFrame(app, {InputEvent::press(x + w / 2, y + h / 2),
                       InputEvent::release(x + w / 2, y + h / 2)});
    }
    // Mean microseconds per frame over n frames.
    double time(int n) {
        const auto t0 = std::chrono::steady_clock::now();
        frames(n);
        const auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::micro>(t1 - t0).count() / n;
    }
};

// A game under way: some entries, a held die and a pending roll count.
void playSome(Rig& r) {
    r.tap("ButtonRoll");
    r.frames(45);
    r.tap("Button_1_04");
    r.tap("ButtonRoll");
    r.frames(45);
    r.tap("Button_0_00");
    r.tap("ButtonRoll");
    r.frames(45);
    r.tap("ButtonDice_2");
}

void shots(const std::string& dir) {
    struct Shot {
        const char* name;
        int layout, type, theme;
    };
    const Shot list[] = {{"right_type4_theme0", 1, 4, 0}, {"right_type4_theme1", 1, 4, 1},
                         {"right_type4_theme2", 1, 4, 2}, {"right_type4_theme3", 1, 4, 3},
                         {"right_type4_theme4", 1, 4, 4}, {"right_type4_theme5", 1, 4, 5},
                         {"left_type4_theme0", 2, 4, 0},  {"right_type1_theme0", 1, 1, 0},
                         {"left_type1_theme3", 2, 1, 3},  {"left_type4_theme1", 2, 4, 1}};
    for (const Shot& s : list) {
        Rig r;
        r.app.settings.SettingsLayoutLeftRight = s.layout;
        r.app.settings.SettingsLayoutTheme = s.theme;
        r.app.game.GameType = s.type;
        r.app.engine.start("room_Game");
        playSome(r);
        r.frames(2);
        std::string why;
        const std::string path = dir + "/" + s.name + ".png";
        if (!r.canvas.savePng(path, &why))
            std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
    }
}

struct Figures {
    std::string renderer;
    double empty = 0, game = 0, rolling = 0;
};

Figures measure(SdlCanvas::Mode mode, int theme, int frames) {
    Rig r(mode);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r.canvas.renderer(), &info);
    r.app.settings.SettingsLayoutTheme = theme;
    r.canvas.paintAll();
    r.app.engine.start("room_BenchEmpty");
    r.frames(60);
    Figures f;
    f.renderer = info.name ? info.name : "?";
    f.empty = r.time(frames);
    r.app.engine.start("room_Game");
    playSome(r);
    r.frames(60);
    f.game = r.time(frames);
    // the two rolls the turn has left, each timed until its dice settle
    for (int roll = 0; roll < 2; ++roll) {
        r.tap("ButtonRoll");
        f.rolling += r.time(40) / 2;
        r.frames(20);
    }
    return f;
}

void print(const Figures& f, bool window, int theme, int frames) {
    std::printf("canvas:                 %s (%s)\n", window ? "window" : "headless",
                f.renderer.c_str());
    std::printf("frames measured:        %d each\n", frames);
    std::printf("empty frame:            %.1f us\n", f.empty);
    std::printf("room_Game frame:        %.1f us (theme %d%s)\n", f.game, theme,
                theme == 3 ? ", 200 planets" : "");
    std::printf("ratio game / empty:     %.2f\n", f.game / f.empty);
    std::printf("dice rolling frame:     %.1f us (%.2f x empty)\n", f.rolling, f.rolling / f.empty);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    int theme = 3;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--shots" && i + 1 < argc) {
            shots(argv[++i]);
            return 0;
        }
        if (a == "--theme" && i + 1 < argc) {
            theme = std::atoi(argv[++i]);
            continue;
        }
        if (a == "--window") {
            window = true;
            continue;
        }
        frames = std::max(1, std::atoi(argv[i]));
    }
    // the frame's own cost, not the wait for the display's refresh
    if (window) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const Figures w =
        measure(window ? SdlCanvas::Mode::Window : SdlCanvas::Mode::Headless, theme, frames);
    print(w, window, theme, frames);
    if (window) {
        // the same frames headless in the same run, for the window's cost over them
        const Figures h = measure(SdlCanvas::Mode::Headless, theme, frames);
        print(h, false, theme, frames);
        std::printf("window / headless:      %.2f (game frame), %.2f (dice rolling)\n",
                    w.game / h.game, w.rolling / h.rolling);
    }
    return 0;
}

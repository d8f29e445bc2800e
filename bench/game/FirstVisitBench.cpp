// The frames of a run from its start: the intro, then the game screen shown for the first
// time with nothing painted beforehand, on the headless software renderer. Prints the
// longest frame from the game screen's first one on against the median frame there.
// --window measures the window instead (a display is needed). The same figures follow by
// the wall time less the thread's waits for a core (the kernel's run delay: what a loaded
// machine adds, where the waits for the display stay in), and by the thread's CPU time.
//
//   first_visit_bench [FRAMES] [--theme N] [--window]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessRig.h"
#include "app/Loop.h"

using namespace zubrel;

namespace {

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The thread's time spent runnable but waiting for a core, since it started; -1 where the
// kernel does not tell.
double waitedMs() {
    std::ifstream in("/proc/thread-self/schedstat");
    long long onCpu = 0, waited = -1;
    if (!(in >> onCpu >> waited)) return -1;
    return waited / 1e6;
}

struct Rig : HeadlessRig {
    using HeadlessRig::HeadlessRig;
    std::vector<double> cpu;    // the thread's own time of each frame
    std::vector<double> ready;  // its wall time less its waits for a core
    double frame() {
        const double c0 = threadMs(), w0 = waitedMs();
        const auto t0 = std::chrono::steady_clock::now();
        runFrame(app, {});
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        cpu.push_back(threadMs() - c0);
        ready.push_back(w0 < 0 ? ms : ms - (waitedMs() - w0));
        return ms;
    }
};

// The longest of frames [from, to) and the median, of one series.
struct Spread {
    double longest, median;
};
Spread spread(std::vector<double> v) {
    const double longest = *std::max_element(v.begin(), v.end());
    std::sort(v.begin(), v.end());
    return {longest, v[v.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    int theme = 3;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--theme" && i + 1 < argc) {
            theme = std::atoi(argv[++i]);
            continue;
        }
        if (a == "--window") {
            window = true;
            continue;
        }
        frames = std::max(10, std::atoi(argv[i]));
    }
    // the frame's own cost, not the wait for the display's refresh
    if (window) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    Rig r(window ? SdlCanvas::Mode::Window : SdlCanvas::Mode::Headless);
    // a player who has played before: the intro leads to the game screen
    r.app.settings.SettingsLayoutTheme = theme;
    r.app.engine.start("room__Intro");
    r.app.settings.SettingsLayoutTheme = theme;
    std::vector<double> intro;
    while (r.app.engine.room() != "room_Game" && intro.size() < 600) {
        if (intro.size() == 30) r.app.engine.gotoRoom("room_Game");
        intro.push_back(r.frame());
        r.app.settings.SettingsLayoutTheme = theme;
    }
    const std::vector<double> introCpu = r.cpu, introReady = r.ready;
    r.cpu.clear();
    r.ready.clear();
    std::vector<double> game;
    for (int i = 0; i < frames; ++i) game.push_back(r.frame());
    const double longest = *std::max_element(game.begin(), game.end());
    const double longestIntro = *std::max_element(intro.begin(), intro.end());
    // the first frame is the run's start: the fonts and the intro's own picture
    const double longestLater = *std::max_element(intro.begin() + 1, intro.end());
    const auto slowest = std::max_element(intro.begin() + 1, intro.end()) - intro.begin();
    std::vector<double> sorted = game;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    int slow = 0;
    for (double f : game) slow += f > 2 * median;
    std::printf("intro frames:                 %zu, longest %.1f ms (the first, %.1f ms)\n",
                intro.size(), longestIntro, intro[0]);
    std::printf("longest after the first:      %.1f ms (frame %td)\n", longestLater, slowest + 1);
    std::printf("game screen frames:           %d (theme %d, %s)\n", frames, theme,
                window ? "window" : "headless");
    std::printf("first game screen frame:      %.2f ms\n", game[0]);
    std::printf("longest game screen frame:    %.2f ms (frames over 2x median: %d)\n", longest,
                slow);
    std::printf("median game screen frame:     %.2f ms\n", median);
    std::printf("ratio longest / median:       %.1f\n", longest / median);
    // Both leave out the waits for a core on a loaded machine; the first keeps the waits
    // for the display and for memory the kernel hands out.
    const auto show = [](const char* by, const std::vector<double>& intro,
                         const std::vector<double>& game) {
        const Spread g = spread(game);
        const double introLater = *std::max_element(intro.begin() + 1, intro.end());
        std::printf(
            "by %s: longest intro frame after the first %.1f ms; game screen first "
            "%.2f ms, longest %.2f ms, median %.2f ms, ratio %.1f\n",
            by, introLater, game[0], g.longest, g.median, g.longest / g.median);
    };
    show("wall time less the waits for a core", introReady, r.ready);
    show("CPU time", introCpu, r.cpu);

    // Another screen's pictures go when it is left and are painted again when it comes back;
    // the game screen's are held. Its first frame both times, and the game screen's on return.
    const auto visit = [&r](const char* room, int frames) {
        r.app.engine.gotoRoom(room);
        r.frame();  // the room change, at this frame's end
        r.cpu.clear();
        for (int i = 0; i < frames; ++i) r.frame();
        return r.cpu;
    };
    const std::vector<double> settings1 = visit("room_Settings", 60);
    const std::vector<double> game1 = visit("room_Game", 60);
    const std::vector<double> settings2 = visit("room_Settings", 60);
    const std::vector<double> game2 = visit("room_Game", 60);
    std::printf(
        "by CPU time: settings screen first frame %.2f ms, on return %.2f ms (median %.2f ms); "
        "game screen back from it %.2f ms, then %.2f ms (median %.2f ms)\n",
        settings1[0], settings2[0], spread(settings2).median, game1[0], game2[0],
        spread(game2).median);
    return 0;
}

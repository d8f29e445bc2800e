#pragma once
// The game on the real headless canvas with every other platform piece a fake: what the
// benchmarks time and the screen-picture tests compare, drawn exactly as a player sees it.
#include "app/Rooms.h"
#include "art/Art.h"
#include "core/App.h"
#include "platform/sdl/SdlCanvas.h"

namespace zubrel {

struct HeadlessRig {
    Strips strips = [] {
        Strips s;
        art::addAll(s);
        return s;
    }();
    SdlCanvas canvas;
    MemoryFiles files;
    FakeClock clock;
    Random random{7};
    Dialogs dialogs;
    FixedNetwork network{false};
    FakeHttp http;
    MemoryCredentials credentials;
    App app{Platform{canvas, files, clock, random, dialogs, network, http, credentials}};

    // In a window for what measures the window's renderer (a display is needed).
    explicit HeadlessRig(SdlCanvas::Mode mode = SdlCanvas::Mode::Headless) : canvas{strips, mode} {
        registerRooms(app);
    }
};

}  // namespace zubrel

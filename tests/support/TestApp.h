#pragma once
// A fresh application on fake platform pieces, with small helpers to drive it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/Loop.h"
#include "app/Rooms.h"
#include "art/Art.h"
#include "core/App.h"
#include "platform/fake/FakeCanvas.h"
#include "storage/LocalResults.h"

namespace zubrel::test {

struct TestApp {
    Strips strips = [] {
        Strips s;
        art::addAll(s);
        return s;
    }();
    FakeCanvas canvas{&strips};
    MemoryFiles files;
    FakeClock clock;
    Random random{42};
    Dialogs dialogs;
    FixedNetwork network{false};
    FakeHttp http;
    MemoryCredentials credentials;
    App app{Platform{canvas, files, clock, random, dialogs, network, http, credentials}};

    // Registers every room; start() then enters the first one.
    TestApp() { registerRooms(app); }
    void start(const std::string& room = "room__Intro") { app.engine.start(room); }
    // Finished games of one type saved locally, one after another in this order.
    void saveGames(int gameType, std::initializer_list<int> results) {
        app.game.GameType = gameType;
        for (int r : results) {
            app.game.Result = r;
            storage::rankFinishedGame(app);
        }
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) runFrame(app, {});
    }
    void input(const std::vector<InputEvent>& ev) { runFrame(app, ev); }
    void tapAt(float x, float y) { input({InputEvent::press(x, y), InputEvent::release(x, y)}); }
    // Taps the centre of the k-th visible control of that name; fails the test if none.
    void tap(const std::string& name, int k = 0) {
        std::vector<Control*> shown;
        for (Control* c : app.engine.find(name)) {
            if (c->visible) shown.push_back(c);
        }
        ASSERT_LT(k, static_cast<int>(shown.size())) << "no visible control " << name;
        float x, y, w, h;
        app.engine.tapArea(*shown[static_cast<std::size_t>(k)], x, y, w, h);
        tapAt(x + w / 2, y + h / 2);
    }
    void key(int code) { input({InputEvent::keyDown(code)}); }
    std::string field(const std::string& name) const {
        std::string v;
        EXPECT_TRUE(app.fields().get(name, v)) << "unknown field " << name;
        return v;
    }
};

}  // namespace zubrel::test

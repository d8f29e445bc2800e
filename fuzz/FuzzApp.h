#pragma once
// A fresh game on the fake platform for one fuzz input, and the checks the targets share.
#include <string>
#include <string_view>
#include <vector>

#include "Require.h"
#include "app/Loop.h"
#include "app/Rooms.h"
#include "art/Art.h"
#include "core/App.h"
#include "platform/fake/FakeCanvas.h"
#include "storage/LocalResults.h"
#include "storage/SettingsFile.h"

namespace zubrel::fuzz {

// The picture strips are built once: drawing them takes far longer than one input.
inline const Strips& sharedStrips() {
    static const Strips strips = [] {
        Strips s;
        art::addAll(s);
        return s;
    }();
    return strips;
}

struct FuzzApp {
    FakeCanvas canvas{&sharedStrips()};
    MemoryFiles files;
    FakeClock clock;
    Random random{42};
    Dialogs dialogs;
    FixedNetwork network{true};
    FakeHttp http;
    MemoryCredentials credentials;
    App app{Platform{canvas, files, clock, random, dialogs, network, http, credentials}};

    FuzzApp() { registerRooms(app); }
    void start(const std::string& room) { app.engine.start(room); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) runFrame(app, {});
    }
    void tapAt(float x, float y) {
        runFrame(app, {InputEvent::press(x, y), InputEvent::release(x, y)});
    }
    // Taps the centre of the first visible control of that name; false when there is none.
    bool tap(const std::string& name) {
        for (Control* c : app.engine.find(name)) {
            if (!c->visible) continue;
            float x, y, w, h;
            app.engine.tapArea(*c, x, y, w, h);
            tapAt(x + w / 2, y + h / 2);
            return true;
        }
        return false;
    }
    // Answers the newest request with the body, as a complete reply, and lets a frame pass
    // so that the controls of the room receive it.
    void answerLast(std::string body, int frames = 2) {
        require(!http.requests().empty(), "a request was sent");
        http.reply(http.requests().back().id, 0, std::move(body));
        this->frames(frames);
    }
};

// Every state field by name, as the script driver dumps them.
inline std::string dumpState(const App& app) {
    std::string out;
    const Fields f = app.fields();
    for (const std::string& name : f.names()) {
        std::string v;
        f.get(name, v);
        out += name + "=" + v + "\n";
    }
    return out;
}

// The state fields whose names begin with prefix.
inline std::string dumpFields(const App& app, std::string_view prefix) {
    std::string out;
    const Fields f = app.fields();
    for (const std::string& name : f.names()) {
        if (name.rfind(prefix, 0) != 0) continue;
        std::string v;
        f.get(name, v);
        out += name + "=" + v + "\n";
    }
    return out;
}

// The fields of the players that "Zubrel.sav" keeps.
inline std::string keptPlayers(const App& app) {
    static const char* const kNames[] = {
        "PlayerName",           "PlayerEmail",      "PlayerZPN",         "PlayerXP",
        "PlayerLevel",          "PlayerXPOver",     "PlayerDiffNext",    "PlayerPassword",
        "PlayersOtherID",       "PlayersOtherXP",   "PlayersOtherLevel", "PlayersOtherXPOver",
        "PlayersOtherDiffNext", "PlayersOtherName", "PlayersOtherEmail", "PlayersOtherPassword"};
    const Fields f = app.fields();
    std::string out;
    for (const char* name : kNames) {
        std::string v;
        f.get(name, v);
        out += std::string(name) + "=" + v + "\n";
    }
    return out;
}

// What a reply put into the state survives the file: a game started afresh on the same
// files and keyring reads the same players and local results.
inline void requireKeptInFile(App& app) {
    App fresh{app.pf};
    storage::loadSettings(fresh);
    storage::loadLocalResults(fresh);
    requireSame(keptPlayers(app), keptPlayers(fresh), "the players read back from the file");
    for (int type : {1, 4}) {
        require(fresh.results.localCount(type) == app.results.localCount(type),
                "the local results read back from the file");
    }
}

// From the intro to the welcome screen, where the button's prompt is filled in with a name
// and a password and its request answered with the body; the players kept before the reply.
inline std::string answerWelcomePrompt(FuzzApp& f, const std::string& button,
                                       const std::string& name, const std::string& password,
                                       const std::string& body) {
    f.start("room__Intro");
    f.frames(12);
    require(f.tap(button), "the welcome screen offers the prompt");
    require(f.dialogs.answer({name, password}), "the prompt is open");
    f.frames(1);
    std::string before = keptPlayers(f.app);
    f.answerLast(body);
    return before;
}

// The lines of a reply body: each ends with "<br>".
inline int replyLines(std::string_view body) {
    int n = 0;
    for (std::size_t p = body.find("<br>"); p != std::string_view::npos;
         p = body.find("<br>", p + 4))
        ++n;
    return n;
}

}  // namespace zubrel::fuzz

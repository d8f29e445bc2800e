// The game screen drawn from the kept backdrop, and by the canvas only where it changed
// since the frame before, must be, pixel for pixel, the screen every control draws itself
// composed whole, through rolls, holds, entries, undo, notices, new games and changes of
// theme, layout, game type and language; and a change must show in the frame that makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/HeadlessRig.h"
#include "app/Loop.h"

namespace zubrel {
namespace {

struct Rig : HeadlessRig {
    void frames(int n) {
        for (int i = 0; i < n; ++i) runFrame(app, {});
    }
    void tap(const std::string& name) {
        Control* c = nullptr;
        for (Control* k : app.engine.find(name)) {
            if (k->visible) c = k;
        }
        ASSERT_NE(c, nullptr) << name;
        float x, y, w, h;
        app.engine.tapArea(*c, x, y, w, h);
        runFrame(app, {InputEvent::press(x + w / 2, y + h / 2),
                       InputEvent::release(x + w / 2, y + h / 2)});
    }
    static std::size_t differing(const std::vector<std::uint32_t>& a,
                                 const std::vector<std::uint32_t>& b) {
        std::size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
        return n;
    }
    // The frame just drawn, against the same frame drawn by every control and composed
    // whole; then drawn once more as the frame loop draws it, so that the next frame is
    // drawn where it differs from a real one.
    void expectSameAsUncached(const std::string& when) {
        const auto cached = canvas.pixels();
        canvas.composeWhole();
        app.engine.keepBackdrop = false;
        app.engine.redraw();
        app.engine.keepBackdrop = true;
        EXPECT_EQ(differing(cached, canvas.pixels()), 0u) << when;
        app.engine.redraw();
        EXPECT_EQ(differing(cached, canvas.pixels()), 0u) << when << ", drawn again";
    }
};

TEST(Backdrop, TheKeptScreenIsTheScreenEveryControlDraws) {
    Rig r;
    r.app.settings.SettingsLayoutTheme = 3;
    r.app.game.GameType = 4;
    r.app.engine.start("room_Game");
    r.frames(3);
    r.expectSameAsUncached("first frame");

    // Shows: the step's last frame differs from the frame before the step. Steps that let
    // the screen's own animations run may or may not change it.
    enum class Then { Shows, Same, Either };
    struct Step {
        const char* what;
        std::function<void(Rig&)> act;
        Then then;
    };
    const std::vector<Step> steps = {
        {"frames later", [](Rig& g) { g.frames(2); }, Then::Either},
        {"a roll under way", [](Rig& g) { g.tap("ButtonRoll"), g.frames(1); }, Then::Shows},
        {"the roll settled", [](Rig& g) { g.frames(45); }, Then::Shows},
        {"a die held", [](Rig& g) { g.tap("ButtonDice_2"); }, Then::Shows},
        {"the die let go", [](Rig& g) { g.tap("ButtonDice_2"); }, Then::Shows},
        {"an entry", [](Rig& g) { g.tap("Button_1_04"); }, Then::Shows},
        {"after the entry", [](Rig& g) { g.frames(3); }, Then::Either},
        {"a second roll and entry",
         [](Rig& g) {
             g.tap("ButtonRoll");
             g.frames(45);
             g.tap("Button_0_00");
             g.frames(2);
         },
         Then::Shows},
        {"undo", [](Rig& g) { g.tap("ToolbarGameUndo"); }, Then::Shows},
        {"after undo", [](Rig& g) { g.frames(2); }, Then::Either},
        {"a notice", [](Rig& g) { g.dialogs.showMessage("Saved."), g.frames(1); }, Then::Shows},
        {"under the notice", [](Rig& g) { g.frames(20); }, Then::Either},
        {"the notice closed", [](Rig& g) { g.dialogs.confirm(), g.frames(1); }, Then::Shows},
        {"theme 0", [](Rig& g) { g.app.settings.SettingsLayoutTheme = 0, g.frames(1); },
         Then::Shows},
        {"theme 1", [](Rig& g) { g.app.settings.SettingsLayoutTheme = 1, g.frames(1); },
         Then::Shows},
        {"theme 5", [](Rig& g) { g.app.settings.SettingsLayoutTheme = 5, g.frames(1); },
         Then::Shows},
        {"layout left", [](Rig& g) { g.app.settings.SettingsLayoutLeftRight = 2, g.frames(1); },
         Then::Shows},
        {"Slovenian", [](Rig& g) { g.app.settings.SettingsLanguage = "SL", g.frames(1); },
         Then::Shows},
        {"game type 1",
         [](Rig& g) {
             g.app.game.GameType = 1;
             g.app.engine.gotoRoom("room_Game");
             g.frames(2);
         },
         Then::Shows},
        {"planets again", [](Rig& g) { g.app.settings.SettingsLayoutTheme = 3, g.frames(1); },
         Then::Shows},
    };
    for (const Step& s : steps) {
        const auto before = r.canvas.pixels();
        s.act(r);
        if (s.then != Then::Either) {
            EXPECT_EQ(Rig::differing(before, r.canvas.pixels()) != 0, s.then == Then::Shows)
                << s.what;
        }
        r.expectSameAsUncached(s.what);
    }
}

}  // namespace
}  // namespace zubrel

// The game screen's pictures are painted in the frames before it is shown: its first frame
// paints nothing at its own size, for the settings a player starts with and after the theme
// and dice colours were changed elsewhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessRig.h"
#include "app/Loop.h"

namespace zubrel {
namespace {

std::string joined(const std::vector<std::string>& v, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < v.size(); ++i) s += v[i] + ' ';
    return s;
}

TEST(PaintAhead, TheGameScreenFindsItsPicturesPainted) {
    struct Case {
        int theme, diceSystem, layout;
    };
    for (const Case c : {Case{0, 1, 1}, Case{3, 1, 0}, Case{5, 0, 1}}) {
        HeadlessRig r;
        r.app.engine.start("room__Intro");
        runFrame(r.app, {});
        // the player changes the look on the settings screen
        r.app.settings.SettingsLayoutTheme = c.theme;
        r.app.settings.DiceColorSystem = c.diceSystem;
        r.app.settings.DiceColor = {0, 1, 2, 3, 4, 7, 11};
        r.app.settings.SettingsLayoutLeftRight = c.layout;
        runFrame(r.app, {});
        r.canvas.paintAhead(1e9);  // the frames of the welcome screen
        const std::size_t before = r.canvas.paintedOnDemand().size();
        r.app.engine.gotoRoom("room_Game");
        runFrame(r.app, {});
        runFrame(r.app, {});
        EXPECT_EQ(r.canvas.paintedOnDemand().size(), before)
            << "theme " << c.theme
            << " painted on first use: " << joined(r.canvas.paintedOnDemand(), before);
    }
}

TEST(PaintAhead, PaintsNoMoreThanItsBudgetInAFrame) {
    HeadlessRig r;
    r.app.engine.start("room__Intro");
    // one intro frame paints a frame's budget of the game screen, not all of it
    r.canvas.paintAhead(0);
    r.app.engine.gotoRoom("room_Game");
    runFrame(r.app, {});
    runFrame(r.app, {});
    EXPECT_GT(r.canvas.paintedOnDemand().size(), 10u);
}

}  // namespace
}  // namespace zubrel

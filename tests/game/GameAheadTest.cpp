// The game screen's pictures are painted in the frames before it is shown: its first frame
// paints nothing at its own size, for the settings a player starts with and after the theme
// and dice colours were changed elsewhere. The picture of its still back is composed
// ahead too, and its first frame shows it as every control would draw itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/HeadlessRig.h"
#include "app/Intro.h"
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

// A large picture painted ahead comes a band of rows at a time, over several frames, and is
// the same picture as one painted at once when it is first drawn.
TEST(PaintAhead, ALargePictureComesInBandsTheSameAsAtOnce) {
    struct Sprite {
        const char* name;
        int frame;
        float x, y, alpha;
    };
    const Sprite sprites[] = {{"spr_BackgroundScreen", 3, 0, 0, 1},
                              {"spr_BackgroundPaper4", 0, 8, 110, 1},
                              {"spr_BackgroundPaper4", 3, 100, 40, 0.5f}};
    HeadlessRig ahead, atOnce;
    for (const Sprite& s : sprites) ahead.canvas.prepare(s.name, s.frame, 1, 1, s.alpha);
    int frames = 0;
    while (ahead.canvas.paintAhead(0.001)) ++frames;
    EXPECT_GT(frames, 3 * 4) << "each large picture in a few bands";
    for (HeadlessRig* r : {&ahead, &atOnce}) {
        r->canvas.beginFrame({0, 0, 0});
        for (const Sprite& s : sprites)
            r->canvas.drawSprite(s.name, s.frame, s.x, s.y, 1, 1, s.alpha);
        r->canvas.endFrame();
    }
    EXPECT_TRUE(ahead.canvas.paintedOnDemand().empty());
    EXPECT_EQ(atOnce.canvas.paintedOnDemand().size(), 3u);
    const auto a = ahead.canvas.pixels(), b = atOnce.canvas.pixels();
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_EQ(differ, 0u);
}

// The frames spent on another screen until all that was asked for ahead is done.
void finishAhead(HeadlessRig& r) {
    runFrame(r.app, {});
    r.canvas.paintAhead(1e9);
    while (r.app.engine.composeAhead(1e9)) {
    }
}

// Pixels of the frame just shown that differ from the same frame with every control
// drawing itself, the whole screen composed anew.
std::size_t differsFromDirect(HeadlessRig& r) {
    const auto shown = r.canvas.pixels();
    r.app.engine.keepBackdrop = false;
    r.canvas.composeWhole();
    r.app.engine.redraw();
    r.app.engine.keepBackdrop = true;
    const auto direct = r.canvas.pixels();
    std::size_t differ = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differ += shown[i] != direct[i];
    return differ;
}

void tap(HeadlessRig& r, const std::string& name) {
    Control* c = r.app.engine.findFirst(name);
    ASSERT_NE(c, nullptr) << name;
    float x, y, w, h;
    r.app.engine.tapArea(*c, x, y, w, h);
    runFrame(r.app,
             {InputEvent::press(x + w / 2, y + h / 2), InputEvent::release(x + w / 2, y + h / 2)});
}

// The start-up's and the welcome screen's whole-screen pictures go once the game screen is
// on, another screen's go when it is left, and the game screen's stay: coming back to it
// paints nothing.
TEST(PaintAhead, ScreensLeftLetGoOfTheirPicturesAndTheGameScreensStay) {
    constexpr long long screen = 4LL * kScreenW * kScreenH;
    HeadlessRig r;
    r.app.engine.start("room__Intro");
    runFrame(r.app, {});
    r.canvas.paintAhead(1e9);
    const long long atStart = r.canvas.keptPictureBytes();
    r.app.engine.gotoRoom(kRoomAfterIntro);
    runFrame(r.app, {});
    runFrame(r.app, {});
    r.app.engine.gotoRoom("room_Game");
    runFrame(r.app, {});
    runFrame(r.app, {});
    const long long inGame = r.canvas.keptPictureBytes();
    EXPECT_LE(inGame, atStart - 2 * screen) << "the intro's and the welcome's backgrounds";
    r.app.engine.gotoRoom("room_Settings");
    for (int i = 0; i < 3; ++i) runFrame(r.app, {});
    finishAhead(r);
    EXPECT_GT(r.canvas.keptPictureBytes(), inGame) << "the settings' own pictures";
    const std::size_t before = r.canvas.paintedOnDemand().size();
    r.app.engine.gotoRoom("room_Game");
    runFrame(r.app, {});
    runFrame(r.app, {});
    EXPECT_EQ(r.canvas.keptPictureBytes(), inGame);
    // what the screen draws only now and then, the rolling dice, is held too
    tap(r, "ButtonRoll");
    for (int i = 0; i < 45; ++i) runFrame(r.app, {});
    EXPECT_EQ(r.canvas.paintedOnDemand().size(), before)
        << "painted again: " << joined(r.canvas.paintedOnDemand(), before);
}

// Each layout holds the sheets it draws and not the other's: the same pieces, as large.
TEST(PaintAhead, EitherLayoutHoldsAsMuch) {
    long long held[2] = {};
    for (int layout : {1, 2}) {  // dice right, left
        HeadlessRig r;
        r.app.engine.start("room__Intro");
        runFrame(r.app, {});
        r.app.settings.SettingsLayoutLeftRight = layout;  // as the settings screen sets it
        runFrame(r.app, {});
        r.canvas.paintAhead(1e9);
        r.app.engine.gotoRoom("room_Game");
        runFrame(r.app, {});
        runFrame(r.app, {});
        held[layout - 1] = r.canvas.keptPictureBytes();
    }
    EXPECT_EQ(held[0], held[1]);
}

// The game screen's first frame composes nothing: it shows the picture made ahead, the same
// pixels as every control drawing itself, also when the look, the game type or the language
// changed after that picture was made, and when the player comes back to a game under way.
TEST(BackdropAhead, TheFirstGameFrameShowsThePictureComposedAhead) {
    struct Case {
        const char* what;
        int theme, layout, type;
        std::function<void(HeadlessRig&)> meanwhile;
    };
    const std::vector<Case> cases = {
        {"planets, dice on the right", 3, 1, 4, {}},
        {"planets, dice on the left", 3, 2, 4, {}},
        {"theme 0, one column", 0, 1, 1, {}},
        {"theme changed", 3, 1, 4, [](HeadlessRig& r) { r.app.settings.SettingsLayoutTheme = 1; }},
        {"layout changed", 3, 1, 4,
         [](HeadlessRig& r) { r.app.settings.SettingsLayoutLeftRight = 2; }},
        {"game type changed", 3, 1, 4, [](HeadlessRig& r) { r.app.game.GameType = 1; }},
        {"language changed", 0, 2, 4,
         [](HeadlessRig& r) { r.app.settings.SettingsLanguage = "SL"; }},
        {"back from the settings to a game under way", 3, 1, 4,
         [](HeadlessRig& r) {
             r.app.engine.gotoRoom("room_Game");
             runFrame(r.app, {});
             runFrame(r.app, {});
             tap(r, "ButtonRoll");
             for (int i = 0; i < 45; ++i) runFrame(r.app, {});
             tap(r, "Button_1_04");
             runFrame(r.app, {});
             r.app.engine.gotoRoom("room_Settings");
             runFrame(r.app, {});
             finishAhead(r);
             r.app.game.GameStart = 0;  // as the settings' way back does
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessRig r;
        r.app.engine.start("room__Intro");
        r.app.settings.SettingsLayoutTheme = c.theme;
        r.app.settings.SettingsLayoutLeftRight = c.layout;
        r.app.game.GameType = c.type;
        finishAhead(r);
        if (c.meanwhile) {
            c.meanwhile(r);
            finishAhead(r);
        }
        const long long composed = r.app.engine.backdropsComposedInFrame();
        r.app.engine.gotoRoom("room_Game");
        runFrame(r.app, {});
        runFrame(r.app, {});
        ASSERT_EQ(r.app.engine.room(), "room_Game");
        // the toolbar's band too was foreseen: the first frame is the one made ahead
        EXPECT_EQ(r.canvas.pixelsRedrawn(), 0);
        EXPECT_EQ(r.app.engine.backdropsComposedInFrame(), composed) << "composed in the frame";
        EXPECT_EQ(differsFromDirect(r), 0u);
    }
}

// What the toolbar shows changes on the screens before the game screen (the player logs in
// on the welcome screen, a news reply comes). Its first frame
// mends the band made ahead where it differs, and after a while outside the band is
// foreseen again and the first frame draws nothing anew.
TEST(BackdropAhead, TheToolbarChangedAfterTheWorkAhead) {
    const auto logIn = [](HeadlessRig& r) {
        PlayerState& p = r.app.player;
        p.PlayerName = "Ana";
        p.PlayerZPN = 12;
        p.PlayerLevel = 7;
        p.PlayerXPOver = 30;
        p.PlayerDiffNext = 100;
    };
    struct Case {
        const char* what;
        std::function<void(HeadlessRig&)> before, change;
    };
    const std::vector<Case> cases = {
        {"logged in", {}, logIn},
        {"logged out", logIn, [](HeadlessRig& r) { r.app.player = PlayerState{}; }},
        {"a news marker", {}, [](HeadlessRig& r) { ++r.app.messages.MessagesVersionNew; }},
        {"a level up", logIn,
         [](HeadlessRig& r) {
             r.app.player.PlayerLevel = 23;
             r.app.player.PlayerXPOver = 80;
         }},
    };
    for (const Case& c : cases) {
        for (const bool foreseenAgain : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (foreseenAgain ? ", foreseen again" : ""));
            HeadlessRig r;
            r.app.engine.start(kRoomAfterIntro);
            r.app.settings.SettingsLayoutTheme = 3;
            if (c.before) c.before(r);
            finishAhead(r);
            c.change(r);
            if (foreseenAgain) {
                for (int i = 0; i < 60; ++i) runFrame(r.app, {});
            }
            const long long composed = r.app.engine.backdropsComposedInFrame();
            r.app.engine.gotoRoom("room_Game");
            runFrame(r.app, {});
            runFrame(r.app, {});
            ASSERT_EQ(r.app.engine.room(), "room_Game");
            const long long redrawn = r.canvas.pixelsRedrawn();
            if (foreseenAgain) {
                EXPECT_EQ(redrawn, 0);
            } else {
                EXPECT_GT(redrawn, 0);
                EXPECT_LT(redrawn, kScreenW * 200) << "the toolbar's band alone";
            }
            EXPECT_EQ(r.app.engine.backdropsComposedInFrame(), composed);
            EXPECT_EQ(differsFromDirect(r), 0u);
        }
    }
}

// Foreseeing the toolbar creates and steps none of its controls: no request goes out, the
// menu does not move, no tournament is chosen and the first start is still to come.
TEST(BackdropAhead, ForeseeingTheToolbarHasNoEffect) {
    HeadlessRig r;
    r.app.engine.start("room__Intro");
    ShellState& sh = r.app.shell;
    sh.FirstStart = 1;
    sh.MenuExt = 1;  // on its way open
    TournamentState& t = r.app.tournament;
    t.FirstStartForTournament = 1;
    ASSERT_FALSE(t.Tournaments.empty());
    t.TournamentsCount = 1;
    t.Tournaments[0].TournamentActiveFrom = {2000, 1, 1, 0, 0, 0};
    t.Tournaments[0].TournamentActiveTo = {2099, 12, 31, 23, 59, 59};
    r.app.game.GameStart = 1;
    finishAhead(r);
    for (int i = 0; i < 60; ++i) runFrame(r.app, {});
    EXPECT_TRUE(r.http.requests().empty()) << r.http.requests()[0].url;
    EXPECT_EQ(sh.FirstStart, 1);
    EXPECT_EQ(sh.MenuExtY, ShellState{}.MenuExtY);
    EXPECT_EQ(t.FirstStartForTournament, 1);
    EXPECT_EQ(t.TournamentAI, -1);
}

// A game screen whose first frame draws something else than was foreseen composes its own
// picture rather than show the one made ahead.
TEST(BackdropAhead, AnUnforeseenFirstFrameComposesItsOwn) {
    HeadlessRig r;
    r.app.engine.start("room__Intro");
    r.app.settings.SettingsLayoutTheme = 3;
    finishAhead(r);
    // changed in the very frame that opens the game screen, too late to be foreseen
    r.app.settings.SettingsLayoutTheme = 0;
    const long long composed = r.app.engine.backdropsComposedInFrame();
    r.app.engine.gotoRoom("room_Game");
    runFrame(r.app, {});
    runFrame(r.app, {});
    EXPECT_EQ(r.app.engine.backdropsComposedInFrame(), composed + 1);
    EXPECT_EQ(differsFromDirect(r), 0u);
}

}  // namespace
}  // namespace zubrel

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/fake/FakeCanvas.h"

namespace zubrel {
namespace {

// Writes every event it sees into a shared log.
class Probe : public Control {
  public:
    Probe(std::string name, std::vector<std::string>& log) : Control(std::move(name)), log_(log) {
        width = 100;
        height = 100;
    }
    void onCreate() override { log_.push_back(name() + ":create"); }
    bool onPress(float, float) override {
        log_.push_back(name() + ":press");
        return takes;
    }
    bool onRelease(float, float) override {
        log_.push_back(name() + ":release");
        return takes;
    }
    bool onKey(int code) override {
        log_.push_back(name() + ":key" + std::to_string(code));
        return code == takesKey;
    }
    bool modal() const override { return modalWhile && *modalWhile; }
    bool covers(float px, float py) const override {
        return coversAll && engine().hits(*this, px, py);
    }
    bool takes = false;                // takes every tap it is offered
    int takesKey = 0;                  // and this key
    const bool* modalWhile = nullptr;  // stands over the whole screen while this is true
    bool coversAll = false;            // stands over its area
    void onTimer(int t) override { log_.push_back(name() + ":timer" + std::to_string(t)); }
    void onStep() override {
        ++steps;
        if (logSteps) log_.push_back(name() + ":step");
    }
    bool logSteps = false;
    void onAnimationEnd() override { log_.push_back(name() + ":animend"); }
    // Shows a question and waits for its answer.
    int ask(int* slot = nullptr) {
        const int id = engine().dialogs().question("Sure?");
        if (slot) *slot = id;
        awaitAnswer(id, slot, [this](const DialogAnswer& a) { heard(a); });
        return id;
    }
    void heard(const DialogAnswer& a) {
        log_.push_back(name() + ":dialog" + std::to_string(a.id) + (a.ok ? "yes" : "no"));
    }
    int steps = 0;

  private:
    std::vector<std::string>& log_;
};

struct EngineFixture : ::testing::Test {
    Strips strips = [] {
        Strips s;
        s.add("spr_Four", {4, 50, 50, {}});
        return s;
    }();
    FakeCanvas canvas{&strips};
    Dialogs dialogs;
    FakeHttp http;
    Engine engine{canvas, dialogs, http};
    std::vector<std::string> log;

    Probe& add(const std::string& name, float x = 0, float y = 0, int depth = 0) {
        auto& p = engine.add(std::make_unique<Probe>(name, log));
        p.x = x;
        p.y = y;
        p.depth = depth;
        return p;
    }
    void tap(float x, float y) {
        engine.frame({InputEvent::press(x, y), InputEvent::release(x, y)});
    }
};

TEST_F(EngineFixture, TapReachesEveryVisibleControlUnderThePointerFrontToBack) {
    engine.start("room_A");
    add("back", 0, 0, 10);
    add("front", 50, 50, -5);
    add("hidden", 0, 0, 0).visible = false;
    add("elsewhere", 400, 400, 0);
    log.clear();
    tap(60, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"front:press", "back:press", "front:release",
                                             "back:release"}));
}

TEST_F(EngineFixture, TimerFiresOnTheExactFrameAfterArming) {
    engine.start("room_A");
    Probe& p = add("p");
    p.setTimer(0, 30);
    p.setTimer(3, 1);
    log.clear();
    for (int i = 1; i <= 30; ++i) {
        engine.frame({});
        const bool fired = !log.empty() && log.back() == "p:timer0";
        EXPECT_EQ(fired, i == 30) << "frame " << i;
        if (i == 1) {
            EXPECT_EQ(log.front(), "p:timer3");
        }
    }
    EXPECT_EQ(p.timerLeft(0), -1);
}

TEST_F(EngineFixture, RoomChangeHappensAtTheEndOfTheFrameAndPersistentControlsStay) {
    int builtB = 0;
    engine.registerRoom("room_A", [&](Engine& e) {
        e.add(std::make_unique<Probe>("a", log)).logSteps = true;
        auto& keep = e.add(std::make_unique<Probe>("keeper", log));
        keep.persistent = true;
    });
    engine.registerRoom("room_B", [&](Engine& e) {
        ++builtB;
        e.add(std::make_unique<Probe>("b", log));
    });
    engine.start("room_A");
    log.clear();
    engine.gotoRoom("room_B");
    EXPECT_EQ(engine.room(), "room_A");
    engine.frame({});
    EXPECT_EQ(builtB, 1);
    EXPECT_EQ(engine.room(), "room_B");
    // the old room lives out the frame in which the change was asked for
    EXPECT_EQ(log, (std::vector<std::string>{"a:step", "b:create"}));
    ASSERT_EQ(engine.find("a").size(), 0u);
    ASSERT_NE(engine.findFirst("keeper"), nullptr);
    ASSERT_NE(engine.findFirst("b"), nullptr);
}

// An answer goes to the control that showed its dialog and to nobody else: not once that
// control is gone (its room left, or destroyed and not yet swept), nor once a newer dialog
// of its kind took the slot. One waited for by nobody but the run counts on any screen.
TEST_F(EngineFixture, ADialogAnswerGoesToWhoAskedWhileItLivesAndItsDialogIsTheLatest) {
    engine.registerRoom("room_A", [&](Engine& e) {
        e.add(std::make_unique<Probe>("gone", log));
        e.add(std::make_unique<Probe>("keeper", log)).persistent = true;
        e.add(std::make_unique<Probe>("killed", log)).persistent = true;
        e.add(std::make_unique<Probe>("asker", log)).persistent = true;
    });
    engine.registerRoom("room_B", [&](Engine& e) { e.add(std::make_unique<Probe>("b", log)); });
    engine.start("room_A");
    auto probe = [&](const char* name) { return static_cast<Probe*>(engine.findFirst(name)); };
    probe("killed")->ask();  // answered first, before the frame's sweep takes it
    probe("gone")->ask();
    const int fromKeeper = probe("keeper")->ask();
    int slot = -1;
    probe("asker")->ask(&slot);  // made stale by the next one
    const int newer = probe("asker")->ask(&slot);
    dialogs.showMessage("Nobody waits for this one.");
    std::vector<int> forRun;
    const int runWide = dialogs.question("Quit?");
    engine.answers().await(runWide, nullptr, nullptr, [&](const DialogAnswer& a) {
        forRun.push_back(a.id);
        // the handler may show the next dialog and wait for it
        const int next = dialogs.question("Really?");
        engine.answers().await(next, nullptr, nullptr,
                               [&](const DialogAnswer& b) { forRun.push_back(b.id); });
    });
    engine.gotoRoom("room_B");
    engine.frame({});
    probe("killed")->destroy();
    log.clear();
    while (dialogs.open()) {
        if (!dialogs.answerYesNo(true)) dialogs.confirm();
        engine.frame({});
    }
    const auto d = [](int id) { return ":dialog" + std::to_string(id) + "yes"; };
    EXPECT_EQ(log, (std::vector<std::string>{"keeper" + d(fromKeeper), "asker" + d(newer)}));
    ASSERT_EQ(forRun.size(), 2u);
    EXPECT_EQ(forRun[0], runWide);
    EXPECT_GT(forRun[1], runWide);
    EXPECT_EQ(engine.answers().waiting(), 0u);
}

// A reply goes to the handler its request was sent with. It goes nowhere once a newer request of
// its kind was sent, its room was left or its asker is gone.
TEST_F(EngineFixture, AReplyGoesToItsHandlerWhileItsRequestIsTheLatestAndItsAskerLives) {
    engine.registerRoom("room_A", [](Engine&) {});
    engine.registerRoom("room_B", [](Engine&) {});
    engine.start("room_A");
    Requests& rq = engine.requests();
    using M = Requests::Method;
    std::vector<std::string> heard;
    auto to = [&heard](std::string who) {
        return [&heard, who](const HttpReply& r) { heard.push_back(who + ":" + r.body); };
    };
    int roomKind = -1, runKind = -1, panelKind = -1, keptKind = -1;
    const int leftRoom =
        rq.send(M::Post, "http://127.0.0.1/1", roomKind, &engine.roomAsker(), to("room A"));
    const int older = rq.send(M::Get, "http://127.0.0.1/2", runKind, nullptr, to("older"));
    const int newer = rq.send(M::Get, "http://127.0.0.1/3", runKind, nullptr, to("newer"));
    EXPECT_EQ(runKind, newer);
    int gone = -1;
    {
        Asker panel;
        gone = rq.send(M::Post, "http://127.0.0.1/4", panelKind, &panel, to("panel"));
    }
    Asker kept;
    const int held = rq.send(M::Post, "http://127.0.0.1/5", keptKind, &kept, to("kept"));
    const int once = rq.sendOnce(M::Post, "http://127.0.0.1/6", nullptr, to("once"));
    engine.gotoRoom("room_B");
    engine.frame({});
    int bKind = -1;
    const int inB = rq.send(M::Post, "http://127.0.0.1/7", bKind, &engine.roomAsker(), to("B"));
    for (int id : {leftRoom, older, newer, gone, held, once, inB}) http.reply(id, 1, "part");
    for (int id : {newer, held, once}) http.reply(id, 0, "whole");
    engine.frame({});
    EXPECT_EQ(heard, (std::vector<std::string>{"newer:part", "kept:part", "once:part", "B:part",
                                               "newer:whole", "kept:whole"}));
    // Those of a kind are forgotten once the kind's slot moves on.
    runKind = keptKind = bKind = -1;
    engine.frame({});
    EXPECT_EQ(rq.waiting(), 0u);
}

TEST_F(EngineFixture, OpenDialogTakesEveryTapAndBlockingBoxHoldsTimers) {
    engine.start("room_A");
    Probe& p = add("p");
    const int hello = dialogs.showMessage("Hello");
    p.awaitAnswer(hello, nullptr, [&p](const DialogAnswer& a) { p.heard(a); });
    log.clear();
    tap(10, 10);
    EXPECT_TRUE(log.empty());
    dialogs.confirm();
    engine.frame({});
    EXPECT_EQ(log, (std::vector<std::string>{"p:dialog" + std::to_string(hello) + "yes"}));
    log.clear();
    dialogs.showMessageBlocking("Debug mode");
    p.setTimer(0, 2);
    const int stepsBefore = p.steps;
    for (int i = 0; i < 5; ++i) engine.frame({});
    EXPECT_EQ(p.steps, stepsBefore);
    EXPECT_TRUE(log.empty());
    dialogs.confirm();
    engine.frame({});
    engine.frame({});
    EXPECT_EQ(log, (std::vector<std::string>{"p:timer0"}));
}

TEST_F(EngineFixture, AnimationEndNoticeWhenTheStripWraps) {
    engine.start("room_A");
    Probe& p = add("p");
    p.sprite = "spr_Four";
    p.speed = 0.5f;
    log.clear();
    for (int i = 0; i < 16; ++i) engine.frame({});
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:animend"), 2);
}

TEST_F(EngineFixture, DrawsBackToFrontAndSkipsHidden) {
    engine.start("room_A");
    for (auto [name, depth] : {std::pair{"mid", 0}, {"far", 5}, {"near", -5}}) {
        add(name, 0, 0, depth).sprite = "spr_Four";
        engine.findFirst(name)->frame = static_cast<float>(depth + 5);
    }
    add("ghost").visible = false;
    engine.frame({});
    std::vector<int> frames;
    for (const auto& c : canvas.calls()) frames.push_back(c.frame);
    EXPECT_EQ(frames, (std::vector<int>{10, 5, 0}));
}

TEST_F(EngineFixture, AFrontTakerStopsATapAndOneThatLetsItPassLetsTheOneBehindAct) {
    engine.start("room_A");
    add("back", 0, 0, 10);
    Probe& taker = add("taker", 0, 0, 0);
    add("front", 0, 0, -5);
    taker.takes = true;
    log.clear();
    tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"front:press", "taker:press", "front:release",
                                             "taker:release"}));
    taker.takes = false;
    log.clear();
    tap(10, 10);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log.back(), "back:release");
}

// A screen with an in-screen dialog: the game behind, a shade over the whole screen while
// the dialog is open, the dialog's button on the shade, and in front of all the
// application's own control that hears keys on every screen.
struct DialogRoom : EngineFixture {
    bool dialogOpen = false;
    void SetUp() override {
        engine.registerRoom("room_Dialog", [this](Engine& e) {
            auto probe = [&](const char* name, int depth) -> Probe& {
                auto& p = e.add(std::make_unique<Probe>(name, log));
                p.depth = depth;
                return p;
            };
            probe("game", 10).takes = true;
            Probe& shade = probe("shade", 0);
            shade.width = kScreenW;
            shade.height = kScreenH;
            shade.modalWhile = &dialogOpen;
            Probe& button = probe("button", -5);
            button.width = button.height = 50;
            button.takes = true;
            Probe& app = probe("app", Control::kDepthApp);
            app.width = app.height = 0;
            app.takesKey = 'S';
        });
        engine.start("room_Dialog");
        log.clear();
    }
    void key(int code) { engine.frame({InputEvent::keyDown(code)}); }
};

TEST_F(DialogRoom, AnOpenDialogHoldsTapsAndKeysFromTheScreenBehindIt) {
    dialogOpen = true;  // heeded at once, not from the next step on
    tap(75, 75);
    key('T');
    key('S');  // taken in front of all
    EXPECT_EQ(log, (std::vector<std::string>{"shade:press", "shade:release", "app:key84",
                                             "button:key84", "shade:key84", "app:key83"}));
    log.clear();
    tap(25, 25);  // the dialog's own button takes its tap
    EXPECT_EQ(log, (std::vector<std::string>{"button:press", "button:release"}));

    dialogOpen = false;
    log.clear();
    tap(75, 75);
    key('T');
    EXPECT_EQ(
        log, (std::vector<std::string>{"shade:press", "game:press", "shade:release", "game:release",
                                       "app:key84", "button:key84", "shade:key84", "game:key84"}));
}

// What stands over a point holds a finger's tap there and a key's that stands for a tap.
TEST_F(EngineFixture, ATapFromAKeyReachesOnlyWhatAFingerCouldReach) {
    engine.start("room_A");
    Probe& cell = add("cell", 0, 0, 10);
    cell.takes = true;
    add("panel", 50, 50, 0).coversAll = true;
    log.clear();
    EXPECT_TRUE(engine.tapFromKey("cell", 0, 0.25f, 0.25f));
    EXPECT_EQ(log, (std::vector<std::string>{"cell:press", "cell:release"}));
    log.clear();
    EXPECT_TRUE(engine.tapFromKey("cell", 0, 0.75f, 0.75f));  // under the panel
    EXPECT_TRUE(log.empty());
    tap(75, 75);
    EXPECT_EQ(log, (std::vector<std::string>{"panel:press", "panel:release"}));
    EXPECT_FALSE(engine.tapFromKey("nothing"));
}

}  // namespace
}  // namespace zubrel

#include "app/Intro.h"

#include <memory>

#include "accounts/LostPasswordLogin.h"
#include "app/StartUp.h"
#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "net/ResultsSync.h"

namespace zubrel {
namespace {

class IntroIcon final : public Control {
  public:
    explicit IntroIcon(App& app) : Control("IntroIcon"), app_(app), lostPassword_(app, *this) {
        persistent = true;
        sprite = "spr_IntroIcon";
        // alone on its screen, and it hears the key "S" on every screen, over every shade
        depth = kDepthApp;
    }

    void onCreate() override {
        setTimer(0, 10);
        startUp(app_);
    }

    void onTimer(int) override { leave(); }
    bool onKey(int code) override {
        if (code != 'S') return false;
        net::syncResults(app_);
        return true;
    }
    bool onRelease(float, float) override {
        leave();
        return false;
    }

    // It lives on after the intro but is only seen there.
    void onDraw(Canvas& canvas) override {
        if (app_.engine.room() != rooms::intro) return;
        drawSelf(canvas);
        TextStyle s = lineStyle(Font::Help, {250, 245, 230}, HAlign::Center);
        s.alpha = 0.75f;
        canvas.drawText(tr(app_, "five dice \xC2\xB7 four columns \xC2\xB7 one score",
                           "pet kock \xC2\xB7 štirje stolpci \xC2\xB7 en rezultat"),
                        x + 360, y + 950, s);
    }
    void onStep() override {
        visible = app_.engine.room() == rooms::intro;
        lostPassword_.step();
    }

  private:
    void leave() {
        if (app_.engine.room() == rooms::intro) app_.engine.gotoRoom(kRoomAfterIntro);
    }
    App& app_;
    LostPasswordLogin lostPassword_;
};

}  // namespace

void registerIntro(App& app) {
    app.engine.registerRoom(rooms::intro, [&app](Engine& e) {
        // Entering the intro twice would run the start-up twice; it happens once per run.
        if (e.findFirst("IntroIcon")) return;
        e.add(std::make_unique<IntroIcon>(app));
    });
}

}  // namespace zubrel

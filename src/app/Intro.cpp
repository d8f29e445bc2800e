#include "app/Intro.h"

#include <memory>

#include "accounts/LoginFlow.h"
#include "accounts/LostPasswordLogin.h"
#include "accounts/PlayerAccountEdit.h"
#include "accounts/WelcomeRoom.h"
#include "core/shell/Text.h"
#include "net/ResultsSync.h"
#include "storage/LocalResults.h"
#include "storage/NewsFile.h"
#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"
#include "tournaments/TournamentFile.h"
#include "tournaments/TournamentModel.h"

namespace zubrel {
namespace {

class IntroIcon final : public Control {
  public:
    explicit IntroIcon(App& app) : Control("IntroIcon"), app_(app), lostPassword_(app) {
        persistent = true;
        sprite = "spr_IntroIcon";
        // alone on its screen, and it hears the key "S" on every screen, over every shade
        depth = kDepthApp;
    }

    void onCreate() override {
        setTimer(0, 10);
        // painted in the intro's frames, before the game screen's pictures
        prepareWelcomeScreen(app_);
        app_.game.GameStart = 1;
        script_GameInit(app_);
        if (saveFilePresent(app_)) {
            script_GameLoadSettings(app_);
            script_GameLoadLocal(app_);
        } else {
            // The first run creates the file for the runs after it.
            script_GameSaveSettings(app_);
            script_GameSaveLocalToFile(app_);
        }
        if (app_.pf.files.exists(kNewsFile)) script_MessagesLoadLocal(app_);
        app_.messages.MessagesVersionNew = app_.messages.MessagesVersionOld;
        if (app_.pf.files.exists(kTournamentFile)) {
            script_TournamentLoadLocal(app_);
        } else {
            script_TournamentLoadInit(app_.tournament);
        }
        app_.net.DBGameInsertSync.fill(-1);
        app_.net.DBGameInsertSyncWaiting.fill(-1);
        app_.net.DBTournamentGameSave = -1;
        // Games left unsent by earlier runs go now; without a network this sends nothing.
        script_ResultsSychronize(app_);
        app_.net.EditPlayerEmail = -1;
        app_.net.EditPlayerPassword = -1;
        app_.net.DBPlayerSetEmail = -1;
        app_.net.DBPlayerSetPassword = -1;
        app_.net.DBPlayerForgotPassword = -1;
        app_.net.EditFPName.clear();
        app_.net.EditFPEmail.clear();
    }

    void onTimer(int) override { leave(); }
    bool onKey(int code) override {
        if (code != 'S') return false;
        script_ResultsSychronize(app_);
        return true;
    }
    // Upload replies are heard here on every screen, and so are the replies to logins,
    // registrations and account changes that may come after their screen is gone.
    void onHttp(const HttpReply& reply) override {
        script_IntroIconHttp(app_, reply);
        script_PlayerLoginReceive(app_, reply);
        script_PlayerAccountEditReceive(app_, reply);
    }
    void onDialog(const DialogAnswer& answer) override {
        lostPassword_.onDialog(answer);
        script_PlayerLoginDialog(app_, answer);
    }
    bool onRelease(float, float) override {
        leave();
        return false;
    }

    // It lives on after the intro but is only seen there.
    void onDraw(Canvas& canvas) override {
        if (app_.engine.room() != "room__Intro") return;
        drawSelf(canvas);
        TextStyle s = lineStyle(Font::Help, {250, 245, 230}, HAlign::Center);
        s.alpha = 0.75f;
        canvas.drawText(tr(app_, "five dice \xC2\xB7 four columns \xC2\xB7 one score",
                           "pet kock \xC2\xB7 štirje stolpci \xC2\xB7 en rezultat"),
                        x + 360, y + 950, s);
    }
    void onStep() override {
        visible = app_.engine.room() == "room__Intro";
        lostPassword_.step();
    }

  private:
    void leave() {
        if (app_.engine.room() == "room__Intro") app_.engine.gotoRoom(kRoomAfterIntro);
    }
    App& app_;
    LostPasswordLogin lostPassword_;
};

}  // namespace

void registerIntro(App& app) {
    app.engine.registerRoom("room__Intro", [&app](Engine& e) {
        // Entering the intro twice would run the start-up twice; it happens once per run.
        if (e.findFirst("IntroIcon")) return;
        e.add(std::make_unique<IntroIcon>(app));
    });
}

}  // namespace zubrel

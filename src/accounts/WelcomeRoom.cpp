#include "accounts/WelcomeRoom.h"

#include <memory>

#include "accounts/ForgotPasswordButton.h"
#include "accounts/LoginButton.h"
#include "accounts/Players.h"
#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "core/shell/Widget.h"

namespace zubrel {
namespace {

constexpr Color kCream{250, 246, 234};
constexpr Color kInk{64, 64, 64};
constexpr Color kLink{46, 110, 160};

// The screen's layout table; the rows of the card share x and width.
constexpr float kIconX = 96, kTextX = 204, kRowW = 420, kRowH = 88;
constexpr WidgetSpec kBackground{
    "WellcomeBackground", "spr_WelcomeBackground", 0, 0, 720, 1280, 100};
constexpr WidgetSpec kT1{"WellcomeT1", "", 40, 120, 640, 90, 50};
constexpr WidgetSpec kT2{"WellcomeT2", "", 40, 214, 640, 70, 50};
constexpr WidgetSpec kPlay{"WellcomeButtonGamePlay", "spr_WelcomePlay", 160, 330, 400, 140, 50};
constexpr WidgetSpec kPlay1{"WellcomeButtonGamePlay1", "spr_WelcomeDice", 300, 500, 120, 120, 50};
constexpr WidgetSpec kLoginIcon{
    "WellcomeButtonPlayerLoginIcon", "spr_IconLogin", kIconX, 704, 88, 88, 50};
constexpr WidgetSpec kLogin{"WellcomeButtonPlayerLogin", "", kTextX, 704, kRowW, kRowH, 50};
constexpr WidgetSpec kForgot{"WellcomeButtonForgotPassword", "", 96, 800, 528, 50, 50};
constexpr WidgetSpec kRegisterIcon{
    "WellcomeButtonPlayerRegisterIcon", "spr_IconRegister", kIconX, 864, 88, 88, 50};
constexpr WidgetSpec kRegister{"WellcomeButtonPlayerRegister", "", kTextX, 864, kRowW, kRowH, 50};
constexpr WidgetSpec kSettingsIcon{
    "WellcomeButtonSettingsIcon", "spr_IconSettings", kIconX, 984, 88, 88, 50};
constexpr WidgetSpec kSettings{"WellcomeButtonSettings", "", kTextX, 984, kRowW, kRowH, 50};
constexpr WidgetSpec kHelpIcon{"WellcomeButtonHelpIcon", "spr_IconHelp", kIconX, 1094, 88, 88, 50};
constexpr WidgetSpec kHelp{"WellcomeButtonHelp", "", kTextX, 1094, kRowW, kRowH, 50};

bool registeredNumber(const std::string& zpn) {
    return !zpn.empty() && zpn != "-1" && zpn != "0";
}

void openSettings(App& app) {
    if (!app.engine.hasRoom(rooms::settings)) return;
    app.shell.SettingsIzWellcome = 1;
    app.engine.gotoRoom(rooms::settings);
}

void openHelp(App& app) {
    if (!app.engine.hasRoom(rooms::helpMain)) return;
    app.shell.HelpIzWellcome = 1;
    app.engine.gotoRoom(rooms::helpMain);
}

// The greeting taps tell how many games wait to be sent.
void showWaiting(App& app) {
    app.shell.SyncN = gamesWaitingToBeSent(app);
    app.pf.dialogs.showMessage(
        tr(app, "Games waiting to be sent: ", "Igre, ki čakajo na pošiljanje: ") +
        std::to_string(app.shell.SyncN));
}

}  // namespace

int gamesWaitingToBeSent(const App& app) {
    int n = 0;
    for (int t : {1, 4}) {
        const ResultList& list = t == 1 ? app.results.Saved1 : app.results.Saved4;
        const int count =
            t == 1 ? app.results.SavedNumberRusults1 : app.results.SavedNumberRusults4;
        for (int i = 0; i < count; ++i) {
            const ResultRecord& r = list[static_cast<std::size_t>(i)];
            n += registeredNumber(r.SavedPlayerZPN) && !r.SavedHint ? 1 : 0;
        }
    }
    return n + app.results.SavedNumberWaiting;
}

void prepareWelcomeScreen(App& app) {
    for (const WidgetSpec* spec :
         {&kBackground, &kPlay, &kPlay1, &kLoginIcon, &kRegisterIcon, &kSettingsIcon, &kHelpIcon}) {
        app.pf.canvas.prepare(spec->sprite, -1);
    }
}

void registerWelcomeRoom(App& app) {
    // The game screen's return to a game cut short switches back to the player who left it.
    app.hooks.pickPlayer = [](App& a, int place) { accounts::pickOtherPlayer(a, place); };
    app.engine.registerRoom(rooms::welcome, [&app](Engine& e) {
        app.shell.RoomName = rooms::welcome;
        app.settings.ColorPick = -1;
        // The start-up control lives on but must not catch taps here.
        if (Control* intro = e.findFirst("IntroIcon")) intro->x = -2 * kScreenW;

        auto add = [&](const WidgetSpec& spec, auto&& setup) {
            auto w = std::make_unique<Widget>(app, spec);
            setup(*w);
            e.add(std::move(w));
        };
        auto label = [&](const WidgetSpec& spec, const char* en, const char* sl, Font f, Color c,
                         HAlign a, std::function<void()> tap) {
            add(spec, [&](Widget& w) {
                w.text = [&app, en, sl] { return std::string(tr(app, en, sl)); };
                w.style = lineStyle(f, c, a);
                w.style.maxWidth = spec.w;
                w.textX = a == HAlign::Center ? spec.w / 2 : 0;
                w.textY = spec.h / 2;
                w.tap = std::move(tap);
            });
        };

        add(kBackground, [](Widget&) {});
        label(kT1, "Welcome to Zubrel", "Dobrodošel v Zubrel", Font::Title, kCream, HAlign::Center,
              [&app] { showWaiting(app); });
        add(kT2, [&app](Widget& w) {
            w.text = [&app] { return app.player.PlayerName == "NR" ? "" : app.player.PlayerName; };
            w.style = lineStyle(Font::Title, {255, 214, 120}, HAlign::Center);
            // the longest names take a second line before the play button
            w.style.maxWidth = kT2.w;
            w.style.maxLines = 2;
            w.textX = kT2.w / 2;
            w.textY = kT2.h / 2;
            w.tap = [&app] { showWaiting(app); };
        });
        add(kPlay, [&app](Widget& w) {
            w.pictureFrame = [&app] { return app.settings.SettingsLanguage == "SL" ? 0 : 1; };
            w.tap = [&app] {
                app.shell.FirstStart = 1;
                app.tournament.FirstStartForTournament = 1;
                app.engine.gotoRoom(rooms::game);
            };
        });
        add(kPlay1, [](Widget& w) { w.speed = 0.25f; });

        add(kLoginIcon,
            [&app](Widget& w) { w.tap = [&app] { app.engine.gotoRoom(rooms::game); }; });
        auto account = [&](const WidgetSpec& spec, const char* en, const char* sl,
                           LoginFlow::Kind kind) {
            auto b =
                std::make_unique<LoginButton>(app, spec, kind, kind == LoginFlow::Kind::Register);
            if (en) {
                b->text = [&app, en, sl] { return std::string(tr(app, en, sl)); };
                b->style = lineStyle(Font::ToolbarLarge, kInk, HAlign::Left);
                b->textY = spec.h / 2;
            }
            e.add(std::move(b));
        };
        account(kLogin, "Login", "Prijava", LoginFlow::Kind::Login);
        auto forgot = std::make_unique<ForgotPasswordButton>(app, kForgot);
        forgot->text = [&app] {
            return std::string(tr(app, "Forgot your password?", "Si pozabil svoje geslo?"));
        };
        forgot->style = lineStyle(Font::ToolbarSmall, kLink, HAlign::Center);
        forgot->textX = kForgot.w / 2;
        forgot->textY = kForgot.h / 2;
        e.add(std::move(forgot));
        account(kRegisterIcon, nullptr, nullptr, LoginFlow::Kind::Register);
        account(kRegister, "Register New Player", "Registracija igralca",
                LoginFlow::Kind::Register);
        add(kSettingsIcon, [&app](Widget& w) { w.tap = [&app] { openSettings(app); }; });
        label(kSettings, "Settings", "Nastavitve", Font::ToolbarLarge, kInk, HAlign::Left,
              [&app] { openSettings(app); });
        add(kHelpIcon, [&app](Widget& w) { w.tap = [&app] { openHelp(app); }; });
        label(kHelp, "Help", "Pomoč", Font::ToolbarLarge, kInk, HAlign::Left,
              [&app] { openHelp(app); });
    });
}

}  // namespace zubrel

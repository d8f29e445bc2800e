#include "settings/SettingsRoom.h"

#include <memory>
#include <string>

#include "accounts/LoginButton.h"
#include "accounts/PlayerSwitchGuard.h"
#include "accounts/Players.h"
#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "core/shell/Widget.h"
#include "settings/ColorPickChoice.h"
#include "settings/DiceColors.h"
#include "settings/SettingsFullScreenBack.h"
#include "settings/SettingsLayout.h"
#include "storage/SettingsFile.h"

namespace zubrel {
namespace {

using namespace settings;

constexpr Color kWhite{255, 255, 255};
constexpr Color kNavy{41, 61, 122};
constexpr Color kInk{64, 64, 64};
constexpr Color kEmptyInk{92, 96, 104};  // 5:1 on the slot
constexpr Color kGrey{95, 95, 95};
constexpr Color kCream{250, 246, 234};

// Names of the controls that come in rows, with their one-based number in the name.
constexpr const char* kOtherNames[PlayerState::kOthers] = {
    "SettingsOP1", "SettingsOP2", "SettingsOP3", "SettingsOP4",
    "SettingsOP5", "SettingsOP6", "SettingsOP7", "SettingsOP8"};
constexpr const char* kThemeNames[4] = {"SettingsTheme01", "SettingsTheme02", "SettingsTheme03",
                                        "SettingsTheme04"};
constexpr const char* kThemeMarks[4] = {"SettingsThemeRB01", "SettingsThemeRB02",
                                        "SettingsThemeRB03", "SettingsThemeRB04"};
constexpr const char* kThemeStrips[4] = {"spr_SettingsTheme00", "spr_SettingsTheme01",
                                         "spr_SettingsTheme02", "spr_SettingsTheme03"};
constexpr const char* kDotFrames[6] = {"SettingsColorDotDiceFrame1", "SettingsColorDotDiceFrame2",
                                       "SettingsColorDotDiceFrame3", "SettingsColorDotDiceFrame4",
                                       "SettingsColorDotDiceFrame5", "SettingsColorDotDiceFrame6"};
constexpr const char* kDotDice[6] = {"SettingsColorDotDice1", "SettingsColorDotDice2",
                                     "SettingsColorDotDice3", "SettingsColorDotDice4",
                                     "SettingsColorDotDice5", "SettingsColorDotDice6"};

bool noPicker(const App& app) {
    return app.settings.ColorPick == -1;
}

// Opens the picker of that frame, or closes it when it is the open one.
void togglePicker(App& app, int pick) {
    app.settings.ColorPick = app.settings.ColorPick == pick ? -1 : pick;
}

std::string zpnText(const App& app) {
    return app.player.PlayerZPN == -1 ? " Not registered"
                                      : " ZPN: " + std::to_string(app.player.PlayerZPN);
}

void tapPlayerNumber(App& app) {
    ++app.shell.DebugMode;
    if (app.shell.DebugMode >= 3) app.pf.dialogs.showMessageBlocking("Debug mode");
}

class Builder {
  public:
    Builder(App& app, Engine& e) : app_(app), e_(e) {}

    Widget& add(const WidgetSpec& spec) { return e_.add(std::make_unique<Widget>(app_, spec)); }
    Widget& label(const WidgetSpec& spec, const char* en, const char* sl, Font f, Color c,
                  HAlign a = HAlign::Left) {
        Widget& w = add(spec);
        App& app = app_;
        w.text = [&app, en, sl] { return std::string(tr(app, en, sl)); };
        w.style = lineStyle(f, c, a);
        w.textX = a == HAlign::Center ? spec.w / 2 : a == HAlign::Right ? spec.w : 0;
        w.textY = spec.h / 2;
        return w;
    }
    // A choice drawn as a pill with its radio mark: picture 0 and white text while chosen.
    Widget& choice(const char* name, const char* mark, float x, float y, const char* en,
                   const char* sl, std::function<bool()> chosen, std::function<void()> tap) {
        const WidgetSpec spec{name, "spr_SettingsChoice", x, y, kChoiceW, kChoiceH, kDepthItem};
        Widget& w = label(spec, en, sl, Font::Dialog, kWhite);
        w.textX = kChoiceTextDx;
        w.style.maxWidth = kChoiceW - kChoiceTextDx - 10;
        w.pictureFrame = [chosen] { return chosen() ? 0 : 1; };
        w.textColor = [chosen] { return chosen() ? kWhite : kGrey; };
        App& app = app_;
        // written at once: the screen may be left by help, not only by its back control
        w.tap = [&app, tap] {
            if (!noPicker(app)) return;
            tap();
            storage::saveSettings(app);
        };
        radio(mark, x + kMarkDx, y + (kChoiceH - kMarkSize) / 2, std::move(chosen));
        return w;
    }
    void radio(const char* name, float x, float y, std::function<bool()> on) {
        Widget& m = add({name, "spr_SettingsRadio", x, y, kMarkSize, kMarkSize, kDepthMark});
        m.pictureFrame = [on] { return on() ? 1 : 0; };
    }
    // Cards come in three heights, each its own picture so the corners stay round.
    void card(const char* name, float y, float h) {
        add({name, "", kCardX, y, kCardW, h, kDepthCard}).sprite =
            "spr_SettingsCard" + std::to_string(static_cast<int>(h));
    }

  private:
    App& app_;
    Engine& e_;
};

void addToolbar(App& app, Builder& b) {
    b.add(kBackground);
    b.add(kStrip);
    b.add(kCancel).tap = [&app] { settingsLeave(app); };
    b.add(kHelp).tap = [&app] {
        if (app.shell.SettingsIzWellcome == 1) app.shell.HelpIzWellcome = 1;
        if (app.engine.hasRoom(rooms::helpMain)) app.engine.gotoRoom(rooms::helpMain);
    };
    header::styleTitle(b.label(kHeader, "Settings", "Nastavitve", Font::Title, kWhite));
}

void addPlayers(App& app, Engine& e, Builder& b) {
    b.add(kPlayerSheet);
    b.label(kCaptionPlayer, "Player", "Igralec", Font::ToolbarSmall, kGrey);
    Widget& name = b.add(kPlayerName);
    name.text = [&app] { return " " + app.player.PlayerName; };
    name.style = lineStyle(Font::Table, kNavy);
    name.style.maxWidth = kPlayerName.w - 8;
    name.textY = kPlayerName.h / 2;
    Widget& zpn = b.add(kPlayerZPN);
    zpn.text = [&app] { return zpnText(app); };
    zpn.style = lineStyle(Font::ToolbarSmall, kInk, HAlign::Right);
    zpn.textX = kPlayerZPN.w;
    zpn.textY = kPlayerZPN.h / 2;
    zpn.tap = [&app] { tapPlayerNumber(app); };
    b.label(kOtherPlayer, "Other players", "Drugi igralci", Font::ToolbarSmall, kGrey);
    PlayerSwitchGuard& guard = e.add(std::make_unique<PlayerSwitchGuard>(app));

    for (int i = 0; i < PlayerState::kOthers; ++i) {
        const float x = kRowX0 + kRowDx * static_cast<float>(i / 4);
        const float y = kRowY0 + kRowDy * static_cast<float>(i % 4);
        Widget& row = b.add({kOtherNames[i], "spr_SettingsRow", x, y, kRowW, kRowH, kDepthItem});
        const auto place = static_cast<std::size_t>(i);
        // an empty slot says so, in a quieter ink and size
        const auto empty = [&app, place] {
            const std::string& name = app.player.PlayersOther[place].PlayersOtherName;
            return name.find_first_not_of(' ') == std::string::npos;
        };
        row.pictureFrame = [empty] { return empty() ? 1 : 0; };
        row.text = [&app, place, empty] {
            if (empty()) return std::string(tr(app, "Empty", "Prazno"));
            return app.player.PlayersOther[place].PlayersOtherName;
        };
        row.style = lineStyle(Font::ToolbarLarge, kInk);
        row.style.maxWidth = kRowW - 24;
        row.step = [&row, empty] {
            row.style.font = empty() ? Font::ToolbarSmall : Font::ToolbarLarge;
            row.style.color = empty() ? kEmptyInk : kInk;
        };
        row.stepOnlyShows = true;
        row.textX = 12;
        row.textY = kRowH / 2;
        row.tap = [&app, &guard, i, place] {
            if (noPicker(app) && app.player.PlayersOther[place].PlayersOtherID != 0) {
                guard.request([&app, i] { accounts::pickOtherPlayer(app, i); });
            }
        };
    }

    auto account = [&](const WidgetSpec& spec, const char* en, const char* sl,
                       LoginFlow::Kind kind) {
        auto button =
            std::make_unique<LoginButton>(app, spec, kind, kind == LoginFlow::Kind::Register);
        button->text = [&app, en, sl] { return std::string(tr(app, en, sl)); };
        button->style = lineStyle(Font::ToolbarLarge, kWhite, HAlign::Center);
        button->textX = spec.w / 2;
        button->textY = spec.h / 2;
        button->allowed = [&app] { return noPicker(app); };
        LoginButton* b = button.get();
        button->tap = [&guard, b] { guard.request([b] { b->flow.tap(); }); };
        e.add(std::move(button));
    };
    account(kLogin, "Login", "Prijava", LoginFlow::Kind::Login);
    account(kRegister, "Register", "Registracija", LoginFlow::Kind::Register);
}

void addLayoutAndLanguage(App& app, Builder& b) {
    SettingsState& s = app.settings;
    b.card("SettingsLayoutBackground", kLayoutY, kCardH);
    b.label({"SettingsLayoutCaption", "", kCaptionX, kLayoutY, 220, kCardH, kDepthItem}, "Layout",
            "Postavitev", Font::ToolbarLarge, kNavy);
    const float y = kLayoutY + kChoiceDy;
    b.choice(
        "SettingsLayoutLeft", "SettingsLayoutRBLeft", kChoiceX1, y, "Left", "Levo",
        [&s] { return s.SettingsLayoutLeftRight == 2; }, [&s] { s.SettingsLayoutLeftRight = 2; });
    b.choice(
        "SettingsLayoutRight", "SettingsLayoutRBLRight", kChoiceX2, y, "Right", "Desno",
        [&s] { return s.SettingsLayoutLeftRight == 1; }, [&s] { s.SettingsLayoutLeftRight = 1; });

    b.card("SettingsLanguageBackground", kLanguageY, kCardH);
    b.label({"SettingsCaptionLanguage", "", kCaptionX - 8, kLanguageY, 220, kCardH, kDepthItem},
            " Language", " Jezik", Font::ToolbarLarge, kNavy);
    const float ly = kLanguageY + kChoiceDy;
    Widget& en = b.choice(
        "SettingsCaptionEnglish", "SettingsRBLanguageEN", kChoiceX1, ly, "English", "English",
        [&s] { return s.SettingsLanguage == "EN"; }, [&s] { s.SettingsLanguage = "EN"; });
    Widget& sl = b.choice(
        "SettingsCaptionSlovenscina", "SettingsRBLanguageSL", kChoiceX2, ly, "Slovenščina",
        "Slovenščina", [&s] { return s.SettingsLanguage == "SL"; },
        [&s] { s.SettingsLanguage = "SL"; });
    // the two languages in one size: the one at which the longer name fits its pill
    for (Widget* w : {&en, &sl}) {
        w->step = [&app, w] {
            w->style.maxSize = sharedSize(app.pf.canvas, w->style, {"English", "Slovenščina"});
        };
        w->stepOnlyShows = true;
    }
}

void addThemes(App& app, Builder& b) {
    SettingsState& s = app.settings;
    b.card("SettingsThemeCard", kThemeY, kThemeH);
    b.label({"SettingsThemeBackground", "", kCaptionX, kThemeY + 8, 300, 36, kDepthItem}, "Theme",
            "Tema", Font::ToolbarLarge, kNavy);
    for (int t = 0; t < 4; ++t) {
        const float x = kSampleX0 + kSampleDx * static_cast<float>(t);
        Widget& sample =
            b.add({kThemeNames[t], kThemeStrips[t], x, kSampleY, kSampleW, kSampleH, kDepthItem});
        sample.pictureFrame = [&s, t] { return s.SettingsLayoutTheme == t ? 0 : 1; };
        // a theme can be tried while a picker is open
        sample.tap = [&s, t] { s.SettingsLayoutTheme = t; };
        b.radio(kThemeMarks[t], x + (kSampleW - kMarkSize) / 2, kSampleMarkY,
                [&s, t] { return s.SettingsLayoutTheme == t; });
    }
    // The faint scores of the preview show on the table, so the choice sits with its look.
    Widget& preview =
        b.label(kPreview, "Score preview", "Predogled točk", Font::ToolbarSmall, kInk);
    preview.textX = kMarkSize + 14;
    preview.style.maxWidth = kPreview.w - kMarkSize - 18;
    preview.tap = [&app] {
        if (!noPicker(app)) return;
        app.settings.SettingsScorePreview ^= 1;
        storage::saveSettings(app);
    };
    b.radio("SettingsScorePreviewRB", kPreview.x, kPreview.y + (kPreview.h - kMarkSize) / 2,
            [&s] { return s.SettingsScorePreview == 1; });
}

void addDiceColours(App& app, Engine& e, Builder& b) {
    SettingsState& s = app.settings;
    b.card("SettingsDiceColorCard", kDiceY, kDiceH);
    b.label({"SettingsDiceColorBackground", "", kCaptionX, kDiceY + 8, 300, 36, kDepthItem},
            "Dice color", "Barve kock", Font::ToolbarLarge, kNavy);

    auto system = [&](const WidgetSpec& spec, const char* mark, const char* en, const char* sl,
                      int which) {
        Widget& w = b.label(spec, en, sl, Font::ToolbarLarge, kWhite);
        w.textX = kChoiceTextDx;
        w.pictureFrame = [&s, which] { return s.DiceColorSystem == which ? 0 : 1; };
        w.textColor = [&s, which] { return s.DiceColorSystem == which ? kWhite : kGrey; };
        w.tap = [&app, which] { settings::setDiceColorSystem(app, which); };
        b.radio(mark, spec.x + kMarkDx, spec.y + (spec.h - kMarkSize) / 2,
                [&s, which] { return s.DiceColorSystem == which; });
    };
    system(kFrameOne, "SettingsRBLColorOne", "One", "Ena", 1);
    system(kFrameDot, "SettingsRBLColorDot", "Dots", "Pike", 2);

    auto frame = [&](const char* name, const char* die, int pick) {
        const float x = kFrameX[pick];
        Widget& f =
            b.add({name, "spr_SettingsDiceFrame", x, kFrameY, kFrameW, kFrameH, kDepthFrame});
        f.pictureFrame = [&s, pick] { return s.ColorPick == pick ? 1 : 0; };
        f.tap = [&app, pick] { togglePicker(app, pick); };
        Widget& d = b.add({die, "", x + kFrameDieDx, kFrameY + kFrameDieDy, kFrameDieSize,
                           kFrameDieSize, kDepthFrameDie});
        d.xscale = d.yscale = kFrameDieSize / 64.0f;
        d.pictureFrame = [pick] { return pick; };
        d.step = [&s, &d, pick] {
            d.setSprite(settingsDieStrip(
                pick == 0 ? s.DiceColorOne : s.DiceColorDot[static_cast<std::size_t>(pick)]));
        };
        d.step();
    };
    frame("SettingsColorOneDiceFrame", "SettingsColorOneDice1", 0);
    for (int i = 1; i <= 6; ++i) frame(kDotFrames[i - 1], kDotDice[i - 1], i);

    e.add(std::make_unique<SettingsFullScreenBack>(app));
    Widget& panel = b.add({"SettingsColorPickBack", "spr_SettingsColorPickBack", 0, kPickY, kPickW,
                           kPickH, kDepthPanel});
    panel.shown = [&s] { return s.ColorPick != -1; };
    panel.step = [&s, &panel] {
        if (s.ColorPick >= 0 && s.ColorPick <= 6) panel.x = kPickX[s.ColorPick];
    };
    for (int k = 1; k <= kDiceColours; ++k) e.add(std::make_unique<ColorPickChoice>(app, k));
}

void addCreatedBy(App& app, Builder& b) {
    Widget& left = b.add(kCreatedBy);
    left.text = [] { return std::string("Zubrel   1.2.8"); };
    left.style = lineStyle(Font::ToolbarSmall, kCream);
    left.textY = kCreatedBy.h / 2;
    Widget& right = b.add({"SettingsTextCreatedByAuthor", "", kCreatedBy.x, kCreatedBy.y,
                           kCreatedBy.w, kCreatedBy.h, kDepthItem});
    right.text = [&app] {
        return std::string(tr(app, "Made by the Zubrel team", "Izdelala ekipa Zubrel")) +
               "#zubrel@example.org";
    };
    right.style = lineStyle(Font::Small, kCream, HAlign::Right);
    right.textX = kCreatedBy.w;
    right.textY = kCreatedBy.h / 2;
}

}  // namespace

void settingsLeave(App& app) {
    if (!noPicker(app)) return;
    storage::saveSettings(app);
    if (app.shell.SettingsIzWellcome == 0) {
        app.game.GameStart = 0;
        app.engine.gotoRoom(rooms::game);
    } else {
        app.engine.gotoRoom(rooms::welcome);
    }
}

void registerSettingsRoom(App& app) {
    app.engine.registerRoom(rooms::settings, [&app](Engine& e) {
        app.shell.RoomName = rooms::settings;
        app.settings.ColorPick = -1;
        Builder b(app, e);
        addToolbar(app, b);
        addPlayers(app, e, b);
        addLayoutAndLanguage(app, b);
        addThemes(app, b);
        addDiceColours(app, e, b);
        addCreatedBy(app, b);
    });
}

}  // namespace zubrel

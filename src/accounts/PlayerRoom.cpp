#include "accounts/PlayerRoom.h"

#include <algorithm>
#include <memory>

#include "accounts/PlayerAccountEdit.h"
#include "accounts/PlayerCaption.h"
#include "accounts/PlayerLevel.h"
#include "core/Rooms.h"
#include "core/shell/ScreenHeader.h"
#include "core/shell/Text.h"
#include "core/shell/Widget.h"

namespace zubrel {
namespace {

constexpr Color kCream{250, 246, 234};
constexpr Color kInk{40, 52, 86};
constexpr Color kGrey{92, 98, 112};

// The bar from level L to L + 1, and the rows of the two cards.
constexpr float kBarX = 240, kBarW = 352, kBarY = 300, kBarH = 26;
constexpr float kLevelSize = 84, kLevelY = kBarY + kBarH / 2 - kLevelSize / 2;
constexpr float kXpRowY = 372;
constexpr float kLabelW = 120, kLabelH = 44, kLabelY = 236;
constexpr float kFieldX = 200, kFieldW = 396, kEmailY = 654, kPasswordY = 748;

// The screen's layout table.
constexpr WidgetSpec kBackground{"BackgroundPlayer", "spr_PlayerBackground", 0, 0, 720, 1280, 100};
constexpr WidgetSpec kHeaderBar = header::bar(90);
constexpr WidgetSpec kHeader = header::title("PlayerHeaderText", 50);
constexpr WidgetSpec kCancel = header::back("ToolbarPlayerCancel", 40);
constexpr WidgetSpec kCaptionLevel{"PlayerCaptionLevel", "", 44, 0, 100, 40, 50};
constexpr WidgetSpec kLevel1{
    "PlayerLevel1", "spr_PlayerLevelFrame", 146, kLevelY, kLevelSize, kLevelSize, 50};
constexpr WidgetSpec kNumber1{"PlayerLevelNumber1", "", 146, kLevelY, kLevelSize, kLevelSize, 49};
constexpr WidgetSpec kLevel2{
    "PlayerLevel2", "spr_PlayerLevelFrame", 604, kLevelY, kLevelSize, kLevelSize, 50};
constexpr WidgetSpec kNumber2{"PlayerLevelNumber2", "", 604, kLevelY, kLevelSize, kLevelSize, 49};
constexpr WidgetSpec kBarBack{
    "PlayerLevelProgressBack", "spr_PlayerProgressBack", kBarX, kBarY, kBarW, kBarH, 50};
constexpr WidgetSpec kBar{
    "PlayerLevelProgress", "spr_PlayerProgress", kBarX, kBarY, kBarW, kBarH, 49};
constexpr WidgetSpec kXpFrom{"PlayerXPFrom", "", kBarX - 60, kXpRowY - 20, 120, 40, 50};
constexpr WidgetSpec kXpTo{"PlayerXPTo", "", kBarX + kBarW - 60, kXpRowY - 20, 120, 40, 50};
constexpr WidgetSpec kStick{
    "PlayerXPStick", "spr_PlayerXPStick", kBarX, kLabelY + kLabelH, 4, 62, 45};
constexpr WidgetSpec kXp{"PlayerXP", "spr_PlayerXPLabel", kBarX, kLabelY, kLabelW, kLabelH, 44};
constexpr WidgetSpec kInfo{"PlayerXPInfo", "spr_PlayerInfo", 612, 428, 64, 64, 40};
constexpr WidgetSpec kCaptionEmail{"PlayerCaptionEmail", "", 44, 0, 150, 40, 50};
constexpr WidgetSpec kEmail{"PlayerEmailText", "", kFieldX, kEmailY - 24, kFieldW, 48, 50};
constexpr WidgetSpec kPassword{"PlayerPasswordText", "", kFieldX, kPasswordY - 24, kFieldW, 48, 50};

}  // namespace

float accounts::xpStickX(const App& app) {
    const float at = kBarX + kBarW * accounts::levelProgress(app);
    return at >= kBarX + 2 ? at - 2 : at;
}

float accounts::xpLabelX(const App& app) {
    return std::clamp(kBarX + kBarW * accounts::levelProgress(app), 300.0f, 532.0f);
}

void registerPlayerRoom(App& app) {
    app.engine.registerRoom(rooms::player, [&app](Engine& e) {
        auto make = [&app](const WidgetSpec& spec) { return std::make_unique<Widget>(app, spec); };
        e.add(make(kBackground));
        e.add(make(kHeaderBar));

        auto title = make(kHeader);
        title->text = [&app] { return app.player.PlayerName; };
        header::styleTitle(*title);
        // the longest names take a second line within the bar
        title->style.maxLines = 2;
        title->style.maxHeight = header::kBarH - 10;
        e.add(std::move(title));

        auto cancel = make(kCancel);
        cancel->tap = [&app] {
            app.game.GameStart = 0;
            app.engine.gotoRoom(rooms::game);
        };
        e.add(std::move(cancel));

        e.add(std::make_unique<PlayerCaption>(app, kCaptionLevel,
                                              PlayerCaption::Line{"Level", "Stopnja", kBarY + 13},
                                              PlayerCaption::Line{"XP", "XP", kXpRowY}));

        // Level L and level L + 1, each framed in its own colour.
        for (int next = 0; next < 2; ++next) {
            auto level = [&app, next] { return app.player.PlayerLevel + next; };
            auto frame = make(next ? kLevel2 : kLevel1);
            frame->pictureFrame = [&app, level] { return accounts::levelColorIndex(app, level()); };
            const float scale = kLevelSize / 68.0f;
            frame->xscale = frame->yscale = scale;
            e.add(std::move(frame));
            auto number = make(next ? kNumber2 : kNumber1);
            number->text = [level, next] {
                return level() == 0 && !next ? std::string() : std::to_string(level());
            };
            number->textColor = [&app, level] { return accounts::levelColor(app, level()); };
            number->style = lineStyle(Font::Title, kInk, HAlign::Center);
            number->style.maxWidth = kLevelSize * 0.62f;
            number->textX = number->textY = kLevelSize / 2;
            e.add(std::move(number));
        }

        e.add(make(kBarBack));
        auto bar = make(kBar);
        bar->pictureFrame = [&app] {
            return accounts::levelColorIndex(app, app.player.PlayerLevel);
        };
        bar->step = [&app, c = bar.get()] { c->xscale = accounts::levelProgress(app); };
        e.add(std::move(bar));

        for (const bool to : {false, true}) {
            auto xp = make(to ? kXpTo : kXpFrom);
            xp->text = [&app, to] {
                return std::to_string(to ? accounts::levelXpTo(app) : accounts::levelXpFrom(app));
            };
            xp->style = lineStyle(Font::ToolbarSmall, kGrey, HAlign::Center);
            xp->textX = 60;
            xp->textY = 20;
            e.add(std::move(xp));
        }

        auto stick = make(kStick);
        stick->step = [&app, c = stick.get()] { c->x = accounts::xpStickX(app); };
        e.add(std::move(stick));

        auto xp = make(kXp);
        xp->step = [&app, c = xp.get()] { c->x = accounts::xpLabelX(app) - kLabelW / 2; };
        xp->text = [&app] { return std::to_string(app.player.PlayerXP); };
        xp->style = lineStyle(Font::Table, kCream, HAlign::Center);
        xp->style.maxWidth = kLabelW - 16;
        xp->textX = kLabelW / 2;
        xp->textY = kLabelH / 2 - 3;
        e.add(std::move(xp));

        auto info = make(kInfo);
        info->text = [&app] { return std::string(tr(app, "How XP are earned", "Kako dobiš XP")); };
        info->style = lineStyle(Font::ToolbarSmall, kGrey, HAlign::Center);
        info->style.align = HAlign::Right;
        info->textX = -14;
        info->textY = kInfo.h / 2;
        info->tap = [&app] {
            if (app.engine.hasRoom(rooms::infoXp)) app.engine.gotoRoom(rooms::infoXp);
        };
        e.add(std::move(info));

        e.add(std::make_unique<PlayerCaption>(
            app, kCaptionEmail, PlayerCaption::Line{"E-mail", "E-mail", kEmailY},
            PlayerCaption::Line{"Password", "Geslo", kPasswordY}));
        auto field = [&](const WidgetSpec& spec, std::function<std::string()> text) {
            auto w = make(spec);
            w->text = std::move(text);
            w->style.font = Font::Dialog;
            w->style.color = kInk;
            w->style.vcenter = true;
            w->style.maxWidth = spec.w - 24;
            w->textY = spec.h / 2;
            e.add(std::move(w));
        };
        field(kEmail, [&app] { return app.player.PlayerEmail; });
        field(kPassword, [&app] {
            // one star for every character, not for every byte
            std::string stars;
            for (unsigned char c : app.player.PlayerPassword) {
                if ((c & 0xC0) != 0x80) stars += '*';
            }
            return stars;
        });
        for (const auto& inst : PlayerAccountEdit::kInstances)
            e.add(std::make_unique<PlayerAccountEdit>(app, inst));
    });
}

}  // namespace zubrel

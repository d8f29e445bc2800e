#include "accounts/ToolbarPlayer.h"

#include <memory>

#include "accounts/PlayerLevel.h"
#include "accounts/ToolbarPlayerLevelFrame.h"
#include "core/Rooms.h"
#include "core/shell/ShellLayout.h"
#include "core/shell/Widget.h"

namespace zubrel {
namespace {

using namespace shell;

constexpr Color kName{250, 246, 234};

constexpr WidgetSpec kFrame{
    "ToolbarPlayerLevelFrame", "spr_PlayerLevelFrame", kPlayerFrameX,  kPlayerFrameY,
    kPlayerFrameSize,          kPlayerFrameSize,       kDepthStripItem};
constexpr WidgetSpec kNumber{"ToolbarPlayerLevelNumber",
                             "",
                             kPlayerFrameX,
                             kPlayerFrameY,
                             kPlayerFrameSize,
                             kPlayerFrameSize,
                             kDepthStripItem - 1};
constexpr WidgetSpec kName_{"ToolbarPlayerName", "",           kPlayerTextX,   kPlayerNameY,
                            kPlayerTextW,        kPlayerNameH, kDepthStripItem};
constexpr WidgetSpec kBarBack{"ToolbarPlayerLevelProgressBack",
                              "spr_ToolbarPlayerProgressBack",
                              kPlayerTextX,
                              kPlayerBarY,
                              kPlayerTextW,
                              kPlayerBarH,
                              kDepthStripItem};
// Its tap area stays the whole bar, whatever part of it is filled.
constexpr WidgetSpec kBar{"ToolbarPlayerLevelProgress",
                          "spr_ToolbarPlayerProgress",
                          kPlayerTextX,
                          kPlayerBarY,
                          kPlayerTextW,
                          kPlayerBarH,
                          kDepthStripItem - 1};

}  // namespace

void registerToolbarPlayer(App& app) {
    app.engine.extendRoom(rooms::game, [&app](Engine& e) {
        // The frame and the number share one place, as the bar and its trough do: of each
        // pair only one leads to registration, so that one tap opens one prompt.
        auto open = [&app] { accounts::openPlayerScreen(app); };
        auto& frame = e.add(std::make_unique<ToolbarPlayerLevelFrame>(app, kFrame));
        auto block = [f = &frame] { f->tapBlock(); };

        auto number = std::make_unique<Widget>(app, kNumber);
        number->text = [&app] {
            const int level = app.player.PlayerLevel;
            return level == 0 ? std::string() : std::to_string(level);
        };
        number->textColor = [&app] { return accounts::levelColor(app, app.player.PlayerLevel); };
        number->style.font = Font::Table;
        number->style.align = HAlign::Center;
        number->style.vcenter = true;
        number->style.maxWidth = kPlayerFrameSize * 0.7f;
        number->textX = kPlayerFrameSize / 2;
        number->textY = kPlayerFrameSize / 2;
        number->tap = open;
        e.add(std::move(number));

        auto name = std::make_unique<Widget>(app, kName_);
        name->text = [&app] { return app.player.PlayerName; };
        name->style.font = Font::ToolbarSmall;
        name->style.color = kName;
        name->style.vcenter = true;
        name->style.maxWidth = kPlayerTextW;
        // a long name on two lines at the smallest size still read, so that well past its
        // first twelve letters show
        name->style.maxLines = 2;
        name->style.minSize = 16;
        name->style.maxHeight = kPlayerNameH + 4;
        name->textY = kPlayerNameH / 2;
        name->tap = block;
        e.add(std::move(name));

        // Without a number the empty bar says where the block leads (a picture of its own,
        // so that the frame costs no more than the bar's).
        auto back = std::make_unique<Widget>(app, kBarBack);
        back->pictureFrame = [&app] {
            if (app.player.PlayerZPN > 0) return 0;
            return app.settings.SettingsLanguage == "SL" ? 2 : 1;
        };
        back->tap = block;
        e.add(std::move(back));

        auto bar = std::make_unique<Widget>(app, kBar);
        bar->pictureFrame = [&app] {
            return accounts::levelColorIndex(app, app.player.PlayerLevel);
        };
        bar->step = [&app, c = bar.get()] { c->xscale = accounts::levelProgress(app); };
        bar->stepOnlyShows = true;
        bar->tap = open;
        e.add(std::move(bar));
    });
}

}  // namespace zubrel

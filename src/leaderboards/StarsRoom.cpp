#include "leaderboards/StarsRoom.h"

#include <memory>

#include "core/Rooms.h"
#include "core/shell/DrawText.h"
#include "core/shell/ListDrag.h"
#include "core/shell/ScreenHeader.h"
#include "core/shell/Text.h"
#include "core/shell/WaitingSign.h"
#include "core/shell/Widget.h"
#include "leaderboards/StarsLoad.h"
#include "net/Refresh.h"

namespace zubrel {
namespace {

constexpr Color kWhite{255, 255, 255}, kBlack{0, 0, 0}, kNavyInk{40, 60, 120};
constexpr int kDepthBack = 100, kDepthTop = 40, kDepthToolbar = 30, kDepthSwipe = 80;

const WidgetSpec kBackground{
    "BackgroundStarsTable2", "spr_ResultsTable", 0, 0, 720, 1280, kDepthBack};
const WidgetSpec kTop{"BackgroundStarsTop", "spr_ResultsTop", 0, 0, 720, 290, kDepthTop};
const WidgetSpec kHeaderBar = header::bar(kDepthTop - 1);
// The game-type buttons stand on the bar's right.
const WidgetSpec kHeader = header::title("StarsHeaderText", kDepthToolbar, 520);
const WidgetSpec kCancel = header::back("ToolbarStarsCancel", kDepthToolbar);
const WidgetSpec kType1{
    "ToolbarStarsGameType1", "spr_ResultsButton84", 528, 10, 84, 76, kDepthToolbar};
const WidgetSpec kType4{
    "ToolbarStarsGameType4", "spr_ResultsButton84", 620, 10, 84, 76, kDepthToolbar};
const WidgetSpec kNote{"ToolbarStars", "spr_StarsNote", 8, 98, 704, 186, kDepthToolbar};

class StarsTypeButton final : public Widget {
  public:
    StarsTypeButton(App& app, const WidgetSpec& spec, int type) : Widget(app, spec), type_(type) {
        pictureFrame = [&app, type] { return app.boards.GameTypeForStars == type ? 1 : 0; };
        tap = [&app, type] {
            app.boards.GameTypeForStars = type;
            leaderboards::requestStars(app);
        };
    }
    void onDraw(Canvas& canvas) override {
        drawSelf(canvas);
        TextStyle s = lineStyle(Font::Title, frame == 1 ? kWhite : kNavyInk, HAlign::Center);
        canvas.drawText(std::to_string(type_), x + width / 2, y + (height - 8) / 2, s);
    }

  private:
    int type_;
};

// The table's background writes the empty-table text once a reply holds no row.
class StarsBackground final : public Widget {
  public:
    explicit StarsBackground(App& app) : Widget(app, kBackground) {}
    void onDraw(Canvas& canvas) override {
        drawSelf(canvas);
        TextStyle s;
        s.font = Font::Table;
        s.color = {255, 255, 255};
        const float textY = app_.boards.StarsResTableTopB + 16.0f;
        if (starsCount(app_) == 0) {
            // black words want a light plate on the dark table
            canvas.drawSprite("spr_StarsEmptyNote", 0, x + 12, textY - 12);
            s.color = kBlack;
            core::drawText(app_, canvas, x + 24, textY, "No stars yet", s);
            return;
        }
        // No load under way and none read: without a connection nothing was sent, and the
        // table would stay empty without a word.
        if (starsCount(app_) < 0 && app_.boards.DBStarsRead < 0 && !app_.pf.network.present()) {
            canvas.drawText(tr(app_, "No connection to the service", "Ni povezave s strežnikom"),
                            x + 24, textY, s);
            s.font = Font::ToolbarSmall;
            s.color = {255, 236, 170};
            canvas.drawText(tr(app_, "The stars show once you are online",
                               "Zvezdice se pokažejo, ko boš povezan"),
                            x + 24, textY + 44, s);
        }
    }
};

class StarsNote final : public Widget {
  public:
    explicit StarsNote(App& app) : Widget(app, kNote) {}
    // The rules stacked down the card, each wrapped to the lines it needs: the heading
    // across the card, the rest clear of the stars in its lower right corner.
    void onDraw(Canvas& canvas) override {
        drawSelf(canvas);
        float at = y + 10;
        const auto put = [&](const char* en, const char* sl, Font font, Color ink, float w) {
            TextStyle s;
            s.font = font;
            s.color = ink;
            s.maxWidth = w;
            s.maxLines = 3;
            const char* text = tr(app_, en, sl);
            canvas.drawText(text, x + 16, at, s);
            at += canvas.fitText(text, s).h + 6;
        };
        put("Player gets stars by playing in the tournament",
            "Igralec dobi zvezdice z udeležbo na turnirju", Font::ToolbarLarge, kBlack, width - 32);
        put("The winner gets as many stars as the value of the tournament",
            "Zmagovalec dobi toliko zvezdic kot je vrednost turnirja", Font::ToolbarSmall, kBlack,
            kTextW);
        put("All others depend on their result", "Vsi ostali pa odvisno od svojega rezultata",
            Font::ToolbarSmall, kBlack, kTextW);
        // the service's share by place, so a player can work out a place's stars
        put("Place p of n players: value × (n + 1 − p) / n; equal results share a place",
            "Mesto p od n igralcev: vrednost × (n + 1 − p) / n; enak rezultat, enako mesto",
            Font::Small, kRuleInk, kTextW);
    }

  private:
    static constexpr float kTextW = 536;  // clear of the stars in the card's corner
    static constexpr Color kRuleInk{64, 64, 64};
};

}  // namespace

void registerStarsRoom(App& app) {
    app.engine.registerRoom(rooms::stars, [&app](Engine& e) {
        app.shell.RoomName = rooms::stars;
        e.add(std::make_unique<StarsBackground>(app));
        e.add(std::make_unique<Widget>(app, kTop));
        e.add(std::make_unique<Widget>(app, kHeaderBar));
        e.add(std::make_unique<header::WaitingTitle>(app, kHeader, "Stars", "Zvezdice",
                                                     net::showWaiting));
        auto cancel = std::make_unique<Widget>(app, kCancel);
        cancel->tap = [&app] {
            app.shell.Waiting = 0;
            app.boards.DBStarsRead = -1;
            const bool tournament = app.boards.RoomStarsFrom == rooms::tournament;
            app.engine.gotoRoom(tournament ? rooms::tournament : rooms::results);
        };
        e.add(std::move(cancel));
        e.add(std::make_unique<StarsTypeButton>(app, kType1, 1));
        e.add(std::make_unique<StarsTypeButton>(app, kType4, 4));
        e.add(std::make_unique<StarsNote>(app));
        e.add(std::make_unique<ListDrag>(
            ListDrag::Spec{"StarsSwipe",
                           kDepthSwipe,
                           static_cast<float>(app.boards.StarsResTableTopB),
                           {},
                           [&app](float dy) { leaderboards::scrollStarRows(app, dy); }}));
        e.add(std::make_unique<WaitingSign>(app));
        app.boards.DBStarsRead = -1;
        if (app.boards.GameTypeForStars != 1) app.boards.GameTypeForStars = 4;
        leaderboards::requestStars(app);
    });
}

}  // namespace zubrel

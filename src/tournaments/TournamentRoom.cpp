#include "tournaments/TournamentRoom.h"

#include <memory>

#include "core/Rooms.h"
#include "core/shell/DrawText.h"
#include "core/shell/ListDrag.h"
#include "core/shell/ScreenHeader.h"
#include "core/shell/Text.h"
#include "core/shell/WaitingSign.h"
#include "core/shell/Widget.h"
#include "net/GameRead.h"
#include "net/Refresh.h"
#include "results/ResultTable.h"
#include "results/ResultsList.h"
#include "tournaments/TournamentExchange.h"
#include "tournaments/TournamentModel.h"

namespace zubrel {
namespace {

constexpr Color kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0};
constexpr Color kNavyInk{40, 60, 120};
constexpr int kDepthBack = 100, kDepthTop = 40, kDepthCard = 35, kDepthInk = 30;
constexpr int kDepthSwipe = 80;
constexpr float kListTop = 434;

// Where the pieces stand: the data card under the name band, the join card under it.
constexpr float kDataY = 184, kJoinY = 298, kJoinBodyY = 350;

const WidgetSpec kBackground{
    "BackgroundTournament", "spr_TournamentTable", 0, 0, 720, 1280, kDepthBack};
const WidgetSpec kTop{"BackgroundTournamentTop", "spr_TournamentTop", 0, 0, 720, 430, kDepthTop};
const WidgetSpec kHeaderBar = header::bar(kDepthTop - 1);
// The stars button stands on the bar's right.
const WidgetSpec kHeader = header::title("TournamentHeaderText", kDepthInk, 612);
const WidgetSpec kCancel = header::back("ToolbarTournamentCancel", kDepthInk);
const WidgetSpec kStars{"ToolbarTournamentStars", "spr_ResultsStars", 620, 10, 84, 76, kDepthInk};
const WidgetSpec kPrev{"ToolbarTournamentPrev", "spr_ResultsMonthLeft", 16, 100, 64, 76, kDepthInk};
const WidgetSpec kNext{
    "ToolbarTournamentNext", "spr_ResultsMonthRight", 640, 100, 64, 76, kDepthInk};
const WidgetSpec kNameBand{
    "ToolbarTournamentBackDataToolbar", "spr_TournamentNameBand", 88, 100, 544, 76, kDepthCard};
const WidgetSpec kName{"TournamentCaptionName", "", 104, 100, 512, 70, kDepthInk};
const WidgetSpec kData{
    "ToolbarTournamentBackData", "spr_TournamentCardData", 16, kDataY, 688, 108, kDepthCard};
const WidgetSpec kTime{
    "TournamentCaptionTime", "spr_TournamentPill", 176, kDataY + 10, 150, 40, kDepthInk};
const WidgetSpec kGameType{
    "TournamentGameType", "spr_TournamentGameType", 176, kDataY + 50, 56, 56, kDepthInk};
const WidgetSpec kGamesMax{
    "TournamentCaptionGamesMax", "spr_TournamentPillShort", 600, kDataY + 10, 84, 40, kDepthInk};
const WidgetSpec kValue{
    "TournamentCaptionValue", "spr_TournamentPillShort", 600, kDataY + 56, 84, 40, kDepthInk};
const WidgetSpec kJoinCard{
    "ToolbarTournamentBackJoin", "spr_TournamentCardJoin", 16, kJoinY, 688, 130, kDepthCard};
const WidgetSpec kJoinTitle{"ToolbarTournamentBackJoinToolbar", "", 16, kJoinY, 688, 42, kDepthInk};
const WidgetSpec kJoin{
    "ToolbarTournamentJoin", "spr_TournamentButton", 28, kJoinBodyY - 6, 200, 76, kDepthInk};
const WidgetSpec kLeave{
    "ToolbarTournamentLeave", "spr_TournamentButton", 28, kJoinBodyY - 6, 200, 76, kDepthInk};
const WidgetSpec kGamesLeft{"TournamentCaptionGamesLeft",
                            "spr_TournamentPillShort",
                            346,
                            kJoinBodyY + 6,
                            84,
                            40,
                            kDepthInk};
const WidgetSpec kMeRow{
    "TournamentJoinResultOne", "spr_TournamentMeRow", 446, kJoinBodyY - 4, 248, 66, kDepthInk + 2};
const WidgetSpec kMePlace{"TournamentJoinPlace", "", 456, kJoinBodyY + 6, 46, 46, kDepthInk};
const WidgetSpec kMeResult{"TournamentMeResult", "", 510, kJoinBodyY + 6, 108, 40, kDepthInk};
const WidgetSpec kMeDetails{
    "TournamentMeResultDetails", "spr_ResultDetails", 636, kJoinBodyY + 7, 44, 44, kDepthInk};

// Where the standings stand when they are empty.
const WidgetSpec kEmptyList{"TournamentEmptyList", "", 16, kListTop, 688, 64, kDepthInk};

const TournamentRecord* shownRecord(const App& app) {
    return tournamentAt(app, app.tournament.TournamentI);
}
int shownStatus(const App& app) {
    const TournamentRecord* r = shownRecord(app);
    return r ? r->TournamentStatus : -1;
}
const TournamentPlayerEntry* entry(const App& app) {
    const TournamentState& t = app.tournament;
    if (t.TournamentJILT < 0 || t.TournamentJILT >= t.TournamentPlayerCount) return nullptr;
    return &t.TournamentPlayer[static_cast<std::size_t>(t.TournamentJILT)];
}
bool cardShown(const App& app) {
    return app.shell.Waiting == 0 && shownRecord(app) != nullptr;
}
bool ownPlace(const App& app) {
    const int s = shownStatus(app);
    return cardShown(app) && (s == 1 || s == 9) && app.results.DBSavedMe == 1;
}

std::string joinTitleKey(const App& app) {
    const int s = shownStatus(app);
    const TournamentPlayerEntry* e = entry(app);
    if (s == 0) return "Not started yet";
    if (s == 9) return app.results.DBSavedMe == 1 ? "Your score" : "You did not play";
    if (s != 1) return "";
    if (!e) return "Please join";
    if (app.tournament.TournamentPlay == 1) return "Playing";
    switch (e->TournamentPlayerStatus) {
        case 1:
            return "Joined";
        case 2:
            return "Left";
        case 9:
            return "Done";
    }
    return "";
}

std::unique_ptr<Widget> caption(App& app, const WidgetSpec& spec, Font font, Color color,
                                HAlign align) {
    auto w = std::make_unique<Widget>(app, spec);
    w->style = lineStyle(font, color, align);
    w->style.maxWidth = spec.w - 16;
    w->textX = align == HAlign::Center ? spec.w / 2 : align == HAlign::Right ? spec.w - 12 : 12;
    w->textY = spec.h / 2;
    return w;
}

void browse(App& app, int step) {
    TournamentState& t = app.tournament;
    const int to = t.TournamentI + step;
    if (to < 0 || to >= t.TournamentsCount) return;
    t.TournamentI = to;
    tournaments::loadStandings(app);
    tournaments::setActiveEntry(t);
}

// The join control: the status follows the clock while it is drawn.
class TournamentJoinButton final : public Widget {
  public:
    explicit TournamentJoinButton(App& app) : Widget(app, kJoin) {
        step = [&app] { tournaments::updateStatus(app); };
        shown = [&app] {
            const int s = shownStatus(app);
            return cardShown(app) && ((s == 1 && !entry(app)) || s == 0);
        };
        pictureFrame = [&app] { return shownStatus(app) == 1 ? 0 : 1; };
    }
    void onDraw(Canvas& canvas) override {
        drawSelf(canvas);
        const bool on = shownStatus(app_) == 1;
        core::drawText(
            app_, canvas, x + width / 2, y + (height - 8) / 2, "Join",
            lineStyle(Font::ToolbarLarge, on ? app_.shell.ColorText : app_.shell.ColorTextDisabled,
                      HAlign::Center));
    }
    bool onRelease(float, float) override {
        const TournamentRecord* r = shownRecord(app_);
        if (!r || entry(app_)) return false;
        if (r->TournamentStatus != 1 && r->TournamentStatus != 9) return false;
        const DateTime now = tournaments::now(app_);
        if (now < r->TournamentBegin || now > r->TournamentEnd) return false;
        tournaments::requestJoin(app_, app_.tournament.TournamentI, app_.player.PlayerZPN,
                                 kTournamentJoin);
        return false;
    }
};

// Leave, or join again after leaving.
class TournamentLeaveButton final : public Widget {
  public:
    explicit TournamentLeaveButton(App& app) : Widget(app, kLeave) {
        shown = [&app] {
            const TournamentPlayerEntry* e = entry(app);
            return cardShown(app) && e &&
                   (e->TournamentPlayerStatus == 1 || e->TournamentPlayerStatus == 2);
        };
        pictureFrame = [&app] {
            const TournamentPlayerEntry* e = entry(app);
            if (e && e->TournamentPlayerStatus == 2) return 3;
            return app.tournament.TournamentPlay == 1 ? 1 : 2;
        };
    }
    void onDraw(Canvas& canvas) override {
        drawSelf(canvas);
        const int f = static_cast<int>(frame);
        const char* label =
            f == 3 ? tr(app_, "Join again", "Ponovno vstopi") : tr(app_, "Leave", "Izstopi");
        TextStyle s = lineStyle(Font::ToolbarLarge, f == 1 ? app_.shell.ColorTextDisabled : kWhite,
                                HAlign::Center);
        s.maxWidth = width - 20;
        canvas.drawText(label, x + width / 2, y + (height - 8) / 2, s);
    }
    bool onRelease(float, float) override {
        const TournamentPlayerEntry* e = entry(app_);
        if (!visible || !e || app_.shell.Waiting != 0 || app_.tournament.TournamentPlay == 1)
            return false;
        const int to = e->TournamentPlayerStatus == 1   ? kTournamentLeave
                       : e->TournamentPlayerStatus == 2 ? kTournamentJoin
                                                        : 0;
        if (to == 0) return false;
        tournaments::requestJoin(app_, app_.tournament.TournamentI, app_.player.PlayerZPN, to);
        return false;
    }
};

void addDataCard(App& app, Engine& e) {
    e.add(std::make_unique<Widget>(app, kNameBand));
    auto name = caption(app, kName, Font::ToolbarLarge, kWhite, HAlign::Center);
    name->text = [&app] {
        const TournamentRecord* r = shownRecord(app);
        return r ? r->TournamentName : std::string(tr(app, "No tournament", "Ni turnirja"));
    };
    e.add(std::move(name));

    auto card = std::make_unique<Widget>(app, kData);
    card->shown = [&app] { return shownRecord(app) != nullptr; };
    class DataLabels final : public Widget {
      public:
        using Widget::Widget;
        void onDraw(Canvas& canvas) override {
            drawSelf(canvas);
            const TournamentRecord* r = shownRecord(app_);
            if (!r) return;
            const TextStyle s = lineStyle(Font::ToolbarSmall, kBlack);
            const int st = r->TournamentStatus;
            const char* status = st == 0   ? tr(app_, "Start in", "Štart čez")
                                 : st == 1 ? tr(app_, "Ends in", "Konec čez")
                                           : tr(app_, "Finished", "Končan");
            canvas.drawText(status, x + 20, y + 30, s);
            canvas.drawText(tr(app_, "Type", "Vrsta"), x + 20, y + 78, s);
            canvas.drawText(tr(app_, "Games", "Iger"), x + 400, y + 30, s);
            canvas.drawText(tr(app_, "Value", "Vrednost"), x + 400, y + 76, s);
        }
    };
    auto labels = std::make_unique<DataLabels>(app, kData);
    labels->shown = [&app] { return shownRecord(app) != nullptr; };
    e.add(std::move(labels));

    auto time = caption(app, kTime, Font::ToolbarSmall, kWhite, HAlign::Center);
    time->shown = [&app] { return shownRecord(app) != nullptr; };
    time->text = [&app] {
        const TournamentRecord* r = shownRecord(app);
        return r ? tournamentTimeLine(app, *r).time : std::string();
    };
    time->textColor = [&app] {
        const TournamentRecord* r = shownRecord(app);
        return r && tournamentTimeLine(app, *r).red ? kRed : kWhite;
    };
    time->pictureFrame = [&app] {
        const TournamentRecord* r = shownRecord(app);
        return r && tournamentTimeLine(app, *r).red ? 1 : 0;
    };
    e.add(std::move(time));

    auto type = std::make_unique<Widget>(app, kGameType);
    type->shown = [&app] { return shownRecord(app) != nullptr; };
    type->pictureFrame = [&app] {
        const TournamentRecord* r = shownRecord(app);
        return r && r->TournamentType == 4 ? 1 : 0;
    };
    e.add(std::move(type));

    auto games = caption(app, kGamesMax, Font::ToolbarSmall, kWhite, HAlign::Right);
    games->shown = [&app] { return shownRecord(app) != nullptr; };
    games->text = [&app] {
        const TournamentRecord* r = shownRecord(app);
        return r ? std::to_string(r->TournamentMaxGames) : std::string();
    };
    e.add(std::move(games));
    auto value = caption(app, kValue, Font::ToolbarSmall, kWhite, HAlign::Right);
    value->shown = [&app] { return shownRecord(app) != nullptr; };
    value->text = [&app] {
        const TournamentRecord* r = shownRecord(app);
        return r ? std::to_string(r->TournamentValue) : std::string();
    };
    e.add(std::move(value));
}

void addJoinCard(App& app, Engine& e) {
    class JoinCard final : public Widget {
      public:
        using Widget::Widget;
        void onDraw(Canvas& canvas) override {
            drawSelf(canvas);
            if (!cardShown(app_) || shownStatus(app_) != 1 || !entry(app_)) return;
            TextStyle s = lineStyle(Font::ToolbarSmall, kBlack);
            s.maxWidth = kGamesLeft.x - x - 236;
            s.maxLines = 2;  // wrapped beside the number rather than cut
            canvas.drawText(tr(app_, "Games left", "Iger na voljo"), x + 226, y + 76, s);
        }
    };
    auto card = std::make_unique<JoinCard>(app, kJoinCard);
    card->shown = [&app] { return shownRecord(app) != nullptr; };
    e.add(std::move(card));

    class JoinTitle final : public Widget {
      public:
        using Widget::Widget;
        void onDraw(Canvas& canvas) override {
            if (!cardShown(app_)) return;
            core::drawText(app_, canvas, x + width / 2, y + height / 2, joinTitleKey(app_),
                           lineStyle(Font::ToolbarLarge, kWhite, HAlign::Center));
        }
    };
    e.add(std::make_unique<JoinTitle>(app, kJoinTitle));
    e.add(std::make_unique<TournamentJoinButton>(app));
    e.add(std::make_unique<TournamentLeaveButton>(app));

    auto left = caption(app, kGamesLeft, Font::ToolbarSmall, kWhite, HAlign::Right);
    left->shown = [&app] { return cardShown(app) && entry(app) != nullptr; };
    left->text = [&app] {
        const TournamentPlayerEntry* en = entry(app);
        return en ? std::to_string(en->TournamentPlayerGamesLeft) : std::string();
    };
    e.add(std::move(left));

    auto row = std::make_unique<Widget>(app, kMeRow);
    row->shown = [&app] {
        const int s = shownStatus(app);
        return cardShown(app) && ((s == 1 && entry(app)) || (s == 9 && app.results.DBSavedMe == 1));
    };
    e.add(std::move(row));

    class MePlace final : public Widget {
      public:
        using Widget::Widget;
        void onDraw(Canvas& canvas) override {
            const int place = app_.results.DBSavedMePlace;
            canvas.drawSprite("spr_TournamentResultPlace", place <= 3 ? place - 1 : 3, x, y);
            if (place > 3) {
                canvas.drawText(std::to_string(place), x + 23, y + 23, placeStyle(place, kBlack));
            }
        }
    };
    auto place = std::make_unique<MePlace>(app, kMePlace);
    place->shown = [&app] { return ownPlace(app) && app.results.DBSavedMePlace >= 1; };
    e.add(std::move(place));

    auto result = caption(app, kMeResult, Font::Table, kBlack, HAlign::Center);
    result->shown = [&app] {
        const int s = shownStatus(app);
        return ownPlace(app) || (cardShown(app) && s == 1 && entry(app));
    };
    // a joined player without a game in the standings yet sees a dash, not an empty field
    result->text = [&app] {
        return ownPlace(app) ? std::to_string(app.results.DBSavedMeResult) : std::string("–");
    };
    e.add(std::move(result));

    auto details = std::make_unique<Widget>(app, kMeDetails);
    details->shown = [&app] { return ownPlace(app); };
    details->tap = [&app] {
        if (!ownPlace(app)) return;
        results::openRow(app, 1, app.results.DBSavedMePlace - 1, kListTop + 1);
    };
    e.add(std::move(details));
}

}  // namespace

void tournaments::loadStandings(App& app) {
    ResultsState& r = app.results;
    r.DBGameRead = -1;
    r.DBSavedMe = 0;
    app.shell.Waiting = 0;
    if (!app.pf.network.present() || !shownRecord(app)) {
        // Without the service there are no standings: the device's own games are not them.
        r.ResultOnline = 1;
        r.DBSavedNumberRusults1 = 0;
        r.DBSavedNumberRusults4 = 0;
        results::destroyRows(app);
        return;
    }
    net::requestGames(app, 1, 0, 0, resultRowsHooks(app));
}

void registerTournamentRoom(App& app) {
    app.engine.registerRoom(rooms::tournament, [&app](Engine& e) {
        app.shell.RoomName = rooms::tournament;
        app.results.roomResults = rooms::tournament;
        e.add(std::make_unique<Widget>(app, kBackground));
        e.add(std::make_unique<Widget>(app, kTop));
        e.add(std::make_unique<Widget>(app, kHeaderBar));
        e.add(std::make_unique<header::WaitingTitle>(app, kHeader, "Tournament", "Turnir",
                                                     net::showWaiting));

        auto cancel = std::make_unique<Widget>(app, kCancel);
        cancel->tap = [&app] {
            app.game.GameStart = 0;
            app.shell.Waiting = 0;
            app.engine.gotoRoom(rooms::game);
        };
        e.add(std::move(cancel));
        auto stars = std::make_unique<Widget>(app, kStars);
        stars->tap = [&app] {
            if (!app.engine.hasRoom(rooms::stars)) return;
            app.boards.RoomStarsFrom = rooms::tournament;
            app.boards.GameTypeForStars = 4;
            app.shell.Waiting = 0;
            app.engine.gotoRoom(rooms::stars);
        };
        e.add(std::move(stars));
        auto prev = std::make_unique<Widget>(app, kPrev);
        prev->pictureFrame = [&app] { return app.tournament.TournamentI > 0 ? 0 : 2; };
        prev->tap = [&app] { browse(app, -1); };
        e.add(std::move(prev));
        auto next = std::make_unique<Widget>(app, kNext);
        next->pictureFrame = [&app] {
            return app.tournament.TournamentI < app.tournament.TournamentsCount - 1 ? 0 : 2;
        };
        next->tap = [&app] { browse(app, 1); };
        e.add(std::move(next));

        addDataCard(app, e);
        addJoinCard(app, e);
        auto empty = caption(app, kEmptyList, Font::Table, kWhite, HAlign::Left);
        empty->shown = [&app] {
            return cardShown(app) && app.pf.network.present() && resultsShownCount(app) == 0 &&
                   app.results.ResultOnline == 1;
        };
        empty->text = [&app] {
            return std::string(
                tr(app, "No games in this tournament yet", "V tem turnirju še ni iger"));
        };
        e.add(std::move(empty));
        e.add(std::make_unique<ListDrag>(
            ListDrag::Spec{"TournamentSwipe", kDepthSwipe, kListTop, {}, [&app](float dy) {
                               results::scrollRows(app, 1, dy);
                           }}));
        e.add(std::make_unique<WaitingSign>(app));

        ResultsState& r = app.results;
        if (r.ResultFromGame != 0) {
            tournaments::loadStandings(app);
        } else {
            results::createRows(app, 1);
            results::scrollRows(app, 1, static_cast<float>(r.ResultTableMove));
        }
        tournaments::requestEntries(app, app.player.PlayerZPN);
        tournaments::setActiveEntry(app.tournament);
    });
}

}  // namespace zubrel

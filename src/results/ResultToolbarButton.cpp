#include "results/ResultToolbarButton.h"

#include <cstdio>

#include "core/Rooms.h"
#include "core/shell/Text.h"
#include "net/GameRead.h"
#include "results/ResultTable.h"
#include "results/ResultsLayout.h"

namespace zubrel {
namespace {

using results::kButtonH;
using results::kLine1Y;
using results::kLine2Y;

// The first month the service holds results for.
constexpr int kFirstYear = 2018, kFirstMonth = 2;

constexpr Color kNavyInk{40, 60, 120}, kWhite{255, 255, 255};
constexpr Color kMonthCurrent{102, 102, 102}, kMonthOther{0, 0, 0};

int monthKey(int year, int month) {
    return year * 12 + (month - 1);
}

void ifOnlineDownload(App& app) {
    if (app.results.ResultOnline == 1) resultsDownload(app);
}

}  // namespace

using K = ResultToolbarButton::Kind;
const ResultToolbarButton::Instance ResultToolbarButton::kInstances[13] = {
    {"ToolbarResultCancel", K::Cancel, header::kBackX, header::kBackY, header::kBackSize,
     header::kBackSize, "spr_ResultsCancel", nullptr, nullptr},
    {"ToolbarResultOffline", K::Offline, 16, kLine1Y, 150, kButtonH, "spr_ResultsButton150",
     "Local", "Lokalno"},
    {"ToolbarResultOnline", K::Online, 170, kLine1Y, 150, kButtonH, "spr_ResultsButton150",
     "Online", "Splet"},
    {"ToolbarResultGameType1", K::GameType1, 336, kLine1Y, 84, kButtonH, "spr_ResultsButton84", "1",
     "1"},
    {"ToolbarResultGameType4", K::GameType4, 424, kLine1Y, 84, kButtonH, "spr_ResultsButton84", "4",
     "4"},
    {"ToolbarResultAll", K::All, 532, kLine1Y, 84, kButtonH, "spr_ResultsButton84", "All", "Vsi"},
    {"ToolbarResultOne", K::One, 620, kLine1Y, 84, kButtonH, "spr_ResultsButton84", "Me", "Jaz"},
    {"ToolbarResultMonthLeft", K::MonthLeft, 16, kLine2Y, 64, kButtonH, "spr_ResultsMonthLeft",
     nullptr, nullptr},
    {"ToolbarResultMonth", K::Month, 84, kLine2Y, 168, kButtonH, "spr_ResultsButton168", nullptr,
     nullptr},
    {"ToolbarResultMonthRight", K::MonthRight, 256, kLine2Y, 64, kButtonH, "spr_ResultsMonthRight",
     nullptr, nullptr},
    {"ToolbarResultHall", K::Hall, 332, kLine2Y, 100, kButtonH, "spr_ResultsButton100", "All time",
     "Vsi časi"},
    {"ToolbarResultRank", K::Rank, 532, kLine2Y, 84, kButtonH, "spr_ResultsRank", nullptr, nullptr},
    {"ToolbarResultStars", K::Stars, 620, kLine2Y, 84, kButtonH, "spr_ResultsStars", nullptr,
     nullptr},
};

ResultToolbarButton::ResultToolbarButton(App& app, const Instance& instance)
    : Control(instance.name), app_(app), inst_(instance) {
    x = inst_.x;
    y = inst_.y;
    width = inst_.w;
    height = inst_.h;
    sprite = inst_.sprite;
    depth = results::kDepthToolbar;
}

bool ResultToolbarButton::onlineOnly() const {
    switch (inst_.kind) {
        case K::MonthLeft:
        case K::Month:
        case K::MonthRight:
        case K::Hall:
        case K::Rank:
        case K::Stars:
            return true;
        default:
            return false;
    }
}

ResultToolbarButton::Look ResultToolbarButton::look() const {
    const ResultsState& r = app_.results;
    const DateTime now = app_.pf.clock.now();
    const int shown = monthKey(r.SearchBestYear, r.SearchBestMonth);
    auto pick = [](bool selected) { return selected ? Selected : Normal; };
    switch (inst_.kind) {
        case K::Cancel:
        case K::Month:
            return Normal;
        case K::Online:
            return pick(r.ResultOnline == 1);
        case K::Offline:
            return pick(r.ResultOnline == 0);
        case K::GameType1:
            return pick(r.GameTypeForResult == 1);
        case K::GameType4:
            return pick(r.GameTypeForResult == 4);
        case K::All:
            return pick(r.ResultIDPlayer == 0);
        case K::One:
            return pick(r.ResultIDPlayer != 0);
        case K::MonthLeft:
            return shown > monthKey(kFirstYear, kFirstMonth) ? Normal : Disabled;
        case K::MonthRight:
            return shown < monthKey(now.year, now.month) ? Normal : Disabled;
        case K::Hall:
            return pick(r.ResultPeriod == 1);
        case K::Rank:
            return app_.engine.hasRoom(rooms::rank) ? Normal : Disabled;
        case K::Stars:
            return app_.engine.hasRoom(rooms::stars) ? Normal : Disabled;
    }
    return Normal;
}

void ResultToolbarButton::onStep() {
    if (inst_.kind == K::Online) {
        results::showOnlineControls(app_, app_.results.ResultOnline == 1);
    }
    frame = static_cast<float>(look());
}

void ResultToolbarButton::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    TextStyle s;
    s.align = HAlign::Center;
    s.vcenter = true;
    std::string label;
    if (inst_.kind == K::Month) {
        label = resultsMonthText(app_);
        s.font = Font::ToolbarLarge;
        s.color = app_.results.ResultPeriod == 0 ? kMonthCurrent : kMonthOther;
    } else if (inst_.en) {
        label = tr(app_, inst_.en, inst_.sl);
        const bool digit = label.size() == 1;
        s.font = digit ? Font::Title : Font::ToolbarSmall;
        const Look l = look();
        s.color = l == Selected ? kWhite : l == Disabled ? app_.shell.ColorTextDisabled : kNavyInk;
    }
    s.maxWidth = width - 12;
    // the buttons' pictures keep a shadow under them: the face is a little above the middle
    if (!label.empty()) canvas.drawText(label, x + width / 2, y + (height - 8) / 2, s);
}

bool ResultToolbarButton::onPress(float, float) {
    if (inst_.kind != K::MonthLeft) return false;
    ResultsState& r = app_.results;
    if (monthKey(r.SearchBestYear, r.SearchBestMonth) > monthKey(kFirstYear, kFirstMonth)) {
        if (--r.SearchBestMonth < 1) {
            r.SearchBestMonth = 12;
            --r.SearchBestYear;
        }
        r.ResultPeriod = 0;
    }
    ifOnlineDownload(app_);
    return false;
}

bool ResultToolbarButton::onRelease(float, float) {
    if (inst_.kind != K::MonthLeft) act();
    return false;
}

void ResultToolbarButton::act() {
    ResultsState& r = app_.results;
    ShellState& sh = app_.shell;
    switch (inst_.kind) {
        case K::Cancel:
            app_.game.GameStart = 0;
            sh.Waiting = 0;
            app_.engine.gotoRoom(rooms::game);
            return;
        case K::Online:
            r.ResultOnline = 1;
            sh.Waiting = 0;
            resultsDownload(app_);
            return;
        case K::Offline:
            r.ResultOnline = 0;
            sh.Waiting = 0;
            results::destroyRows(app_);
            results::createRows(app_, 0);
            return;
        case K::GameType1:
        case K::GameType4:
            r.GameTypeForResult = inst_.kind == K::GameType1 ? 1 : 4;
            if (r.ResultOnline == 1) {
                resultsDownload(app_);
            } else {
                results::createRows(app_, 0);
            }
            return;
        case K::All:
            r.ResultIDPlayer = 0;
            ifOnlineDownload(app_);
            return;
        case K::One:
            r.ResultIDPlayer = app_.player.PlayerZPN;
            ifOnlineDownload(app_);
            return;
        case K::Month:
            if (r.ResultPeriod == 0) return;
            r.ResultPeriod = 0;
            sh.Waiting = 0;
            ifOnlineDownload(app_);
            return;
        case K::MonthLeft:
            return;
        case K::MonthRight: {
            const DateTime now = app_.pf.clock.now();
            if (monthKey(r.SearchBestYear, r.SearchBestMonth) < monthKey(now.year, now.month)) {
                if (++r.SearchBestMonth > 12) {
                    r.SearchBestMonth = 1;
                    ++r.SearchBestYear;
                }
                r.ResultPeriod = 0;
            }
            ifOnlineDownload(app_);
            return;
        }
        case K::Hall:
            if (r.ResultPeriod == 1) return;
            r.ResultPeriod = 1;
            ifOnlineDownload(app_);
            return;
        case K::Rank:
            if (!app_.engine.hasRoom(rooms::rank)) return;
            sh.Waiting = 0;
            app_.engine.gotoRoom(rooms::rank);
            return;
        case K::Stars:
            if (!app_.engine.hasRoom(rooms::stars)) return;
            app_.boards.RoomStarsFrom = rooms::results;
            app_.boards.GameTypeForStars = r.GameTypeForResult;
            sh.Waiting = 0;
            app_.engine.gotoRoom(rooms::stars);
            return;
    }
}

void results::showOnlineControls(App& app, bool visible) {
    for (const auto& inst : ResultToolbarButton::kInstances) {
        for (Control* c : app.engine.find(inst.name)) {
            if (static_cast<ResultToolbarButton*>(c)->onlineOnly()) c->visible = visible;
        }
    }
    if (Control* back = app.engine.findFirst(results::kToolbarOnlineBack.name)) {
        back->visible = visible;
    }
}

void resultsDownload(App& app) {
    app.shell.Waiting = 0;
    net::requestGames(app, 0, app.results.GameTypeForResult, app.results.ResultIDPlayer,
                      resultRowsHooks(app));
}

std::string resultsMonthText(const App& app) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d/%d", app.results.SearchBestMonth,
                  app.results.SearchBestYear);
    return buf;
}

}  // namespace zubrel

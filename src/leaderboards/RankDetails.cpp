#include "leaderboards/RankDetails.h"

#include <cstdio>
#include <memory>

#include "leaderboards/RankLoad.h"
#include "leaderboards/RankTableItem.h"

namespace zubrel {
namespace {

constexpr float kOut = -9999;
constexpr float kBackH = 266, kOpenBelowUp = 6, kAboveContent = 16, kAboveFrom = 1000;
constexpr float kColumn1 = 58, kColumnStep = 55;
constexpr float kYearDy = 48, kMonthDy = 86, kPlaceDy = 138;
constexpr float kCellW = 50, kCellH = 46, kLabelH = 30;
constexpr float kYear1X[12] = {58, 85, 113, 140, 168, 195, 223, 250, 278, 305, 333, 360};
constexpr float kYear2X[12] = {663, 635, 608, 580, 553, 525, 498, 470, 443, 415, 388, 360};
constexpr int kDepth = 20;
constexpr Color kWhite{255, 255, 255};

const char* name(RankDetailsPart::Kind k, int n, char* buf, std::size_t size) {
    switch (k) {
        case RankDetailsPart::Kind::Back:
            return "RankDetailsBack";
        case RankDetailsPart::Kind::Year:
            std::snprintf(buf, size, "RankDetailsHYear%d", n);
            return buf;
        case RankDetailsPart::Kind::Month:
            std::snprintf(buf, size, "RankDetailsHMonth%02d", n);
            return buf;
        case RankDetailsPart::Kind::Place:
            std::snprintf(buf, size, "TableRanHPlace%02d", n);
            return buf;
    }
    return "";
}

std::string controlName(RankDetailsPart::Kind k, int n) {
    char buf[32];
    return name(k, n, buf, sizeof buf);
}

int yearMonths(const App& app, int n) {
    return n == 1 ? 13 - app.boards.DBRankRSM : app.boards.DBRankRSM - 1;
}

TextStyle white() {
    TextStyle s;
    s.font = Font::Small;
    s.color = kWhite;
    s.align = HAlign::Center;
    s.vcenter = true;
    return s;
}

}  // namespace

int rankBorder(const App& app) {
    return (app.boards.DBRankRFY - 2018) * 12 + app.boards.DBRankRFM - 1;
}

RankDetailsPart::RankDetailsPart(App& app, Kind kind, int n)
    : Control(controlName(kind, n)), app_(app), kind_(kind), n_(n) {
    index = n;
    depth = kDepth;
    x = kOut;
    switch (kind) {
        case Kind::Back:
            sprite = "spr_RankDetailsBack";
            width = 720;
            height = kBackH;
            break;
        case Kind::Year:
            width = 0;
            height = kLabelH;
            break;
        case Kind::Month:
            sprite = "spr_RankDetailsMonth";
            width = kCellW;
            height = kLabelH;
            break;
        case Kind::Place:
            sprite = "spr_RankDetailsPlace";
            width = kCellW;
            height = kCellH;
            break;
    }
}

void RankDetailsPart::onDraw(Canvas& canvas) {
    if (x <= kOut || app_.boards.RankDetailsShow < 0) return;
    const int border = rankBorder(app_);
    switch (kind_) {
        case Kind::Back:
            drawSelf(canvas);
            return;
        case Kind::Year: {
            const int months = yearMonths(app_, n_);
            if (months < 1 || months > 12) return;
            canvas.drawSprite("spr_RankDetailsYear" + std::to_string(months), 0, x, y);
            const int year = app_.boards.DBRankRSY + (n_ - 1);
            canvas.drawText(std::to_string(year), x + width / 2, y + height / 2, white());
            return;
        }
        case Kind::Month: {
            frame = n_ < border ? 0 : 1;
            drawSelf(canvas);
            int month = app_.boards.DBRankRSM + n_ - 1;
            if (month > 12) month -= 12;
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d", month);
            canvas.drawText(buf, x + width / 2, y + height / 2, white());
            return;
        }
        case Kind::Place: {
            const int row = app_.boards.RankDetailsShow;
            const int place = rankRecord(app_, row).DBRankP[static_cast<std::size_t>(n_ - 1)];
            const bool uncounted = n_ >= border;
            frame = uncounted ? 4 : place >= 1 && place <= 3 ? place - 1 : 3;
            drawSelf(canvas);
            if (place > 3) {
                canvas.drawText(std::to_string(place), x + width / 2, y + height / 2, white());
            }
            return;
        }
    }
}

bool RankDetailsPart::onRelease(float, float) {
    if (kind_ == Kind::Back && app_.boards.RankDetailsShow >= 0)
        leaderboards::closeRankDetails(app_);
    return false;
}

void addRankDetails(App& app, Engine& engine) {
    using K = RankDetailsPart::Kind;
    engine.add(std::make_unique<RankDetailsPart>(app, K::Back, 0));
    for (int n = 1; n <= 2; ++n) engine.add(std::make_unique<RankDetailsPart>(app, K::Year, n));
    for (int n = 1; n <= 12; ++n) {
        engine.add(std::make_unique<RankDetailsPart>(app, K::Month, n));
        engine.add(std::make_unique<RankDetailsPart>(app, K::Place, n));
    }
}

void leaderboards::showRankDetails(App& app, int row, float py) {
    app.boards.RankDetailsShow = row;
    // The background remembers the side: above the row for a tap low on the screen.
    if (Control* back = app.engine.findFirst("RankDetailsBack")) back->index = py > kAboveFrom;
    leaderboards::layOutRankDetails(app);
}

void leaderboards::closeRankDetails(App& app) {
    app.boards.RankDetailsShow = -1;
    leaderboards::layOutRankDetails(app);
}

void leaderboards::layOutRankDetails(App& app) {
    const int row = app.boards.RankDetailsShow;
    Control* back = app.engine.findFirst("RankDetailsBack");
    if (!back) return;
    float bandY = -1;
    if (row >= 0) {
        for (Control* c : app.engine.find(RankTableItem::kInstances[0].name)) {
            if (c->index == row) bandY = c->y;
        }
    }
    const bool open = row >= 0 && bandY >= 0;
    const bool above = back->index == 1;
    const float rowH = static_cast<float>(app.results.ResultResTableH1);
    // Above its row the panel ends where the row's band begins, so the row it explains
    // stays in sight.
    const float top = above ? bandY - kBackH : bandY + rowH - kOpenBelowUp;
    const float origin = above ? top + kAboveContent : top;
    back->x = open ? 0 : kOut;
    back->y = top;
    back->frame = above ? 1 : 0;
    for (int n = 1; n <= 2; ++n) {
        for (Control* c : app.engine.find(controlName(RankDetailsPart::Kind::Year, n))) {
            const int months = yearMonths(app, n);
            const float w = static_cast<float>(months) * kColumnStep;
            const float cx =
                months >= 1 && months <= 12 ? (n == 1 ? kYear1X : kYear2X)[months - 1] : 0;
            c->width = w;
            c->x = open && months >= 1 ? cx - w / 2 : kOut;
            c->y = origin + kYearDy - kLabelH / 2;
        }
    }
    for (int n = 1; n <= 12; ++n) {
        const float cx = kColumn1 + kColumnStep * static_cast<float>(n - 1);
        for (Control* c : app.engine.find(controlName(RankDetailsPart::Kind::Month, n))) {
            c->x = open ? cx - kCellW / 2 : kOut;
            c->y = origin + kMonthDy - kLabelH / 2;
        }
        for (Control* c : app.engine.find(controlName(RankDetailsPart::Kind::Place, n))) {
            c->x = open ? cx - kCellW / 2 : kOut;
            c->y = origin + kPlaceDy - kCellH / 2;
        }
    }
}

}  // namespace zubrel

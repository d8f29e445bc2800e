#include "leaderboards/StarsLoad.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "accounts/PlayerLevel.h"
#include "core/shell/ListRow.h"
#include "core/shell/Text.h"
#include "net/FixedLine.h"
#include "net/Refresh.h"
#include "net/ReplyReader.h"
#include "net/RequestUrl.h"
#include "net/Send.h"

namespace zubrel {
namespace {

constexpr int kZpn = 4, kName = 13, kNameW = 30, kStars = 44, kPlace = 55, kResult = 64;
constexpr int kLevel = 73;
constexpr int kWaitTimer = 0;

constexpr Color kBlack{0, 0, 0}, kWhite{255, 255, 255}, kOrange{255, 160, 64};
constexpr Color kGrey{192, 192, 192};

std::optional<double> decimal(const FixedLine& line, int pos, int width) {
    if (!line.has(pos, width)) return std::nullopt;
    std::string s = line.raw(pos, width);
    while (!s.empty() && (s.front() == ' ' || s.front() == '%')) s.erase(0, 1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '%')) s.pop_back();
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<StarsRecord>& rowsOf(BoardsState& b, int type) {
    return type == 1 ? b.DBStars1 : b.DBStars4;
}

struct StarsCell {
    const char* name;
    enum Kind { Band, Place, Name, Level, LevelNumber, Stars, LtPlace, LtResult } kind;
    float x;
};
constexpr StarsCell kCells[8] = {
    {"StarsTableResultOne", StarsCell::Band, 16},
    {"StarsTablePlace", StarsCell::Place, 50},
    {"StarsTableName", StarsCell::Name, 92},
    {"StarsTablePlayerLevel", StarsCell::Level, 310},
    {"StarsTablePlayerLevelNumber", StarsCell::LevelNumber, 328},
    {"StarsTableResult", StarsCell::Stars, 420},
    {"StarsTableLTPlace", StarsCell::LtPlace, 566},
    {"StarsTableLTResult", StarsCell::LtResult, 642},
};

ListRowItem::Cell rowCell(StarsCell::Kind kind) {
    using C = ListRowItem::Cell;
    switch (kind) {
        case StarsCell::Band:
            return C::Band;
        case StarsCell::Place:
            return C::Place;
        case StarsCell::Name:
            return C::Name;
        case StarsCell::Level:
            return C::Level;
        case StarsCell::LevelNumber:
            return C::LevelNumber;
        default:
            return C::Own;
    }
}

class StarsTableItem final : public ListRowItem {
  public:
    StarsTableItem(App& app, const StarsCell& cell, int row)
        : ListRowItem(cell.name, rowCell(cell.kind), cell.x, 0, 0, row), app_(app), cell_(cell) {}
    void onDraw(Canvas& canvas) override {
        const auto& rows = starsRows(app_);
        if (index >= static_cast<int>(rows.size())) return;
        const StarsRecord& r = rows[static_cast<std::size_t>(index)];
        switch (cell_.kind) {
            case StarsCell::Band:
                drawSelf(canvas);
                return;
            case StarsCell::Place:
                drawPlace(canvas, index + 1, kBlack);
                return;
            case StarsCell::Name:
                drawName(canvas, r.DBStarsName,
                         r.DBStarsPlayerZPN == app_.player.PlayerZPN ? kOrange : kWhite);
                return;
            case StarsCell::Level:
                drawLevel(canvas, accounts::levelColorIndex(app_, r.DBStarsPlayerLevel));
                return;
            case StarsCell::LevelNumber:
                drawLevelNumber(canvas, r.DBStarsPlayerLevel,
                                accounts::levelColor(app_, r.DBStarsPlayerLevel));
                return;
            case StarsCell::Stars: {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%5.2f", r.DBStarsResult);
                canvas.drawText(buf, x, y, lineStyle(Font::Table, kBlack, HAlign::Center));
                return;
            }
            case StarsCell::LtPlace:
                if (r.DBStarsNTPlace > 0) drawPlace(canvas, r.DBStarsNTPlace, kGrey);
                return;
            case StarsCell::LtResult:
                if (r.DBStarsNTMResult != 0) {
                    canvas.drawText(std::to_string(r.DBStarsNTMResult), x, y,
                                    lineStyle(Font::Table, kBlack, HAlign::Center));
                }
                return;
        }
    }

  private:
    App& app_;
    const StarsCell& cell_;
};

void placeRows(App& app, int shift) {
    const BoardsState& b = app.boards;
    for (const StarsCell& cell : kCells) {
        const bool band = cell.kind == StarsCell::Band;
        for (Control* c : app.engine.find(cell.name)) {
            const float top = static_cast<float>(band ? b.StarsResTableTopB : b.StarsResTableTopN);
            c->y = top + static_cast<float>((c->index + shift) * b.StarsResTableH1);
        }
    }
}

}  // namespace

void leaderboards::requestStars(App& app) {
    BoardsState& b = app.boards;
    b.DBStarsNumberRusults1 = -1;
    b.DBStarsNumberRusults4 = -1;
    leaderboards::destroyStarRows(app);
    b.DBStarsRead = -1;
    if (!app.pf.network.present()) return;
    RequestUrl url(app.net.ServerDBName, "StarsReadV01.php");
    url.number("GameType", b.GameTypeForStars);
    postForRoom(app, b.DBStarsRead, url.str(),
                [&app](const HttpReply& reply) { leaderboards::receiveStars(app, reply); });
    if (Control* header = app.engine.findFirst("StarsHeaderText")) {
        net::startWaiting(app, *header, kWaitTimer);
    } else {
        app.shell.Waiting = 1;
    }
}

void leaderboards::receiveStars(App& app, const HttpReply& reply) {
    BoardsState& b = app.boards;
    if (b.DBStarsRead < 0 || reply.id != b.DBStarsRead || reply.status != 0) return;
    b.DBStarsRead = -1;
    leaderboards::readStars(app, reply.body);
    leaderboards::createStarRows(app);
}

void leaderboards::readStars(App& app, std::string_view body) {
    BoardsState& b = app.boards;
    auto& rows = rowsOf(b, b.GameTypeForStars);
    rows.clear();
    readListReply(
        body, kStarsRowsMax, [](const FixedLine& head) { return head.number(1, 4); },
        [&](const FixedLine& line, int) {
            if (!line.has(kLevel, 4)) return false;
            auto num = [&](int pos, int width) -> std::optional<int> {
                const auto v = line.number(pos, width);
                if (!v || *v < std::numeric_limits<int>::min() ||
                    *v > std::numeric_limits<int>::max())
                    return std::nullopt;
                return static_cast<int>(*v);
            };
            const auto zpn = num(kZpn, 8), place = num(kPlace, 8), result = num(kResult, 8);
            const auto level = num(kLevel, 4);
            const auto stars = decimal(line, kStars, 10);
            if (!zpn || !place || !result || !level || !stars) return false;
            rows.push_back({*zpn, line.text(kName, kNameW), *stars, *place, *result, *level});
            return true;
        });
    const int n = static_cast<int>(rows.size());
    (b.GameTypeForStars == 1 ? b.DBStarsNumberRusults1 : b.DBStarsNumberRusults4) = n;
    net::endWaiting(app);
}

const std::vector<StarsRecord>& starsRows(const App& app) {
    return app.boards.GameTypeForStars == 1 ? app.boards.DBStars1 : app.boards.DBStars4;
}

int starsCount(const App& app) {
    return app.boards.GameTypeForStars == 1 ? app.boards.DBStarsNumberRusults1
                                            : app.boards.DBStarsNumberRusults4;
}

void leaderboards::createStarRows(App& app) {
    leaderboards::destroyStarRows(app);
    const int n = static_cast<int>(starsRows(app).size());
    for (int i = 0; i < n; ++i) {
        for (const StarsCell& cell : kCells)
            app.engine.add(std::make_unique<StarsTableItem>(app, cell, i));
    }
    placeRows(app, 0);
}

void leaderboards::destroyStarRows(App& app) {
    for (const StarsCell& cell : kCells) {
        for (Control* c : app.engine.find(cell.name)) c->destroy();
    }
}

void leaderboards::scrollStarRows(App& app, float delta) {
    const BoardsState& b = app.boards;
    const int count = static_cast<int>(starsRows(app).size());
    if (count <= b.StarsResTableCount) return;
    const auto bands = app.engine.find(kCells[0].name);
    if (bands.empty()) return;
    for (const StarsCell& cell : kCells) {
        for (Control* c : app.engine.find(cell.name)) c->y += delta;
    }
    const Control* first = bands.front();
    const Control* last = bands.back();
    for (const Control* c : bands) {
        if (c->index == 0) first = c;
        if (c->index == count - 1) last = c;
    }
    const float topB = static_cast<float>(b.StarsResTableTopB);
    const float rowH = static_cast<float>(b.StarsResTableH1);
    if (first->y > topB) {
        placeRows(app, 0);
    } else if (last->y < topB + static_cast<float>(b.StarsResTableCount - 1) * rowH) {
        placeRows(app, -(count - b.StarsResTableCount));
    }
}

}  // namespace zubrel

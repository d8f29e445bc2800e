#include "leaderboards/RankLoad.h"

#include <limits>
#include <memory>

#include "leaderboards/RankTableItem.h"
#include "net/FixedLine.h"
#include "net/ReplyReader.h"
#include "net/RequestUrl.h"
#include "net/Send.h"

namespace zubrel {
namespace {

// Positions of a row of the reply.
constexpr int kZpn = 4, kName = 13, kNameW = 30, kFirstMonth = 44, kMonthStep = 9;
constexpr int kSum = 152, kLmPlace = 161, kLmResult = 170;
constexpr int kRsy = 179, kRsm = 188, kRfy = 197, kRfm = 206, kLevel = 215;

std::array<RankRecord, 100>& listOf(BoardsState& b, int type) {
    return type == 1 ? b.DBRank1 : b.DBRank4;
}

// Puts every row at its slot i + shift.
void placeRows(App& app, int shift) {
    const ResultsState& r = app.results;
    for (const auto& inst : RankTableItem::kInstances) {
        const bool band = inst.kind == RankTableItem::Kind::Background;
        for (Control* c : app.engine.find(inst.name)) {
            const float top =
                static_cast<float>(band ? r.ResultResTableTopB : r.ResultResTableTopN);
            c->y = top + static_cast<float>((c->index + shift) * r.ResultResTableH1) + inst.dy;
        }
    }
}

}  // namespace

void leaderboards::requestRanks(App& app, int gameType) {
    BoardsState& b = app.boards;
    b.DBRankNumberRusults1 = 0;
    b.DBRankNumberRusults4 = 0;
    leaderboards::destroyRankRows(app);
    // A reply to an earlier request no longer matches.
    b.DBRankRead = -1;
    if (!app.pf.network.present()) return;
    RequestUrl url(app.net.ServerDBName, "RankReadV03.php");
    url.number("GameType", gameType);
    postForRoom(app, b.DBRankRead, url.str(),
                [&app](const HttpReply& reply) { leaderboards::receiveRanks(app, reply); });
}

void leaderboards::receiveRanks(App& app, const HttpReply& reply) {
    if (app.boards.DBRankRead < 0 || reply.id != app.boards.DBRankRead || reply.status != 0) return;
    app.boards.DBRankRead = -1;
    leaderboards::readRanks(app, reply.body);
    leaderboards::createRankRows(app);
}

void leaderboards::readRanks(App& app, std::string_view body) {
    BoardsState& b = app.boards;
    auto& list = listOf(b, b.GameTypeForRank);
    const int read = readListReply(
        body, b.RankNumberRusultsMax, [](const FixedLine& head) { return head.number(1, 4); },
        [&](const FixedLine& line, int i) {
            if (!line.has(kLevel, 4)) return false;
            bool ok = true;
            auto num = [&](int pos, int width) {
                const std::optional<long long> v = line.number(pos, width);
                if (!v || *v < std::numeric_limits<int>::min() ||
                    *v > std::numeric_limits<int>::max()) {
                    ok = false;
                    return 0;
                }
                return static_cast<int>(*v);
            };
            RankRecord row;
            row.DBRankGameType = b.GameTypeForRank;
            row.DBRankPlayerZPN = num(kZpn, 8);
            row.DBRankName = line.text(kName, kNameW);
            for (int m = 0; m < 12; ++m) {
                row.DBRankP[static_cast<std::size_t>(m)] = num(kFirstMonth + kMonthStep * m, 8);
            }
            row.DBRankPSUM = num(kSum, 8);
            row.DBRankNMPlace = num(kLmPlace, 8);
            row.DBRankNMMResult = num(kLmResult, 8);
            const int rsy = num(kRsy, 8), rsm = num(kRsm, 8);
            const int rfy = num(kRfy, 8), rfm = num(kRfm, 8);
            row.DBRankPlayerLevel = num(kLevel, 4);
            if (!ok) return false;
            list[static_cast<std::size_t>(i)] = row;
            b.DBRankRSY = rsy;
            b.DBRankRSM = rsm;
            b.DBRankRFY = rfy;
            b.DBRankRFM = rfm;
            return true;
        });
    b.DBRankNumberRusults1 = read;
    b.DBRankNumberRusults4 = read;
}

const RankRecord& rankRecord(const App& app, int row) {
    const auto& list = app.boards.GameTypeForRank == 1 ? app.boards.DBRank1 : app.boards.DBRank4;
    return list[static_cast<std::size_t>(row)];
}

int rankCount(const App& app) {
    return app.boards.GameTypeForRank == 1 ? app.boards.DBRankNumberRusults1
                                           : app.boards.DBRankNumberRusults4;
}

void leaderboards::createRankRows(App& app) {
    leaderboards::destroyRankRows(app);
    for (int i = 0; i < rankCount(app); ++i) {
        for (const auto& inst : RankTableItem::kInstances) {
            app.engine.add(std::make_unique<RankTableItem>(app, inst, i));
        }
    }
    placeRows(app, 0);
}

void leaderboards::destroyRankRows(App& app) {
    for (const auto& inst : RankTableItem::kInstances) {
        for (Control* c : app.engine.find(inst.name)) c->destroy();
    }
}

void leaderboards::scrollRankRows(App& app, float delta) {
    const int count = rankCount(app);
    const int visible = app.boards.RankResTableCount;
    if (count <= visible) return;
    const auto bands = app.engine.find(RankTableItem::kInstances[0].name);
    if (bands.empty()) return;
    for (const auto& inst : RankTableItem::kInstances) {
        for (Control* c : app.engine.find(inst.name)) c->y += delta;
    }
    const Control* first = bands.front();
    const Control* last = bands.back();
    for (const Control* c : bands) {
        if (c->index == 0) first = c;
        if (c->index == count - 1) last = c;
    }
    const float topB = static_cast<float>(app.results.ResultResTableTopB);
    const float rowH = static_cast<float>(app.results.ResultResTableH1);
    if (first->y > topB) {
        placeRows(app, 0);
    } else if (last->y < topB + static_cast<float>(visible - 1) * rowH) {
        placeRows(app, -(count - visible));
    }
}

}  // namespace zubrel

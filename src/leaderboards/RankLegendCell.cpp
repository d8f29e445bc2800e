#include "leaderboards/RankLegendCell.h"

#include <cstdio>
#include <memory>

#include "core/shell/Text.h"
#include "leaderboards/RankLayout.h"

namespace zubrel {
namespace {

constexpr Color kBlack{0, 0, 0}, kWhite{255, 255, 255};
constexpr Color kNote{255, 236, 170};
constexpr float kMedal = 36, kChipW = 52, kChipH = 30;

std::string cellName(RankLegendCell::Kind kind, int k) {
    char buf[32];
    switch (kind) {
        case RankLegendCell::Kind::PlaceLabel:
            return "ToolbarRankCPlace";
        case RankLegendCell::Kind::RankLabel:
            return "ToolbarRankCRank";
        case RankLegendCell::Kind::Long:
            return "ToolbarRankCLong";
        case RankLegendCell::Kind::Place:
            std::snprintf(buf, sizeof buf, "ToolbarRankCP%02d", k);
            return buf;
        case RankLegendCell::Kind::Rank:
            std::snprintf(buf, sizeof buf, "ToolbarRankCR%02d", k);
            return buf;
    }
    return "";
}

}  // namespace

RankLegendCell::RankLegendCell(App& app, Kind kind, int k)
    : Control(cellName(kind, k)), app_(app), kind_(kind), k_(k) {
    index = k;
    depth = rank::kDepthToolbar;
    const bool placeLine = kind == Kind::PlaceLabel || kind == Kind::Place;
    y = kind == Kind::Long ? rank::kLegendLongY
        : placeLine        ? rank::kLegendPlaceY
                           : rank::kLegendRankY;
    x = kind == Kind::Place || kind == Kind::Rank
            ? rank::kLegendX0 + rank::kLegendStep * static_cast<float>(k - 1)
            : rank::kLegendLabelX;
}

void RankLegendCell::onDraw(Canvas& canvas) {
    switch (kind_) {
        case Kind::PlaceLabel:
            canvas.drawText(tr(app_, "Place", "Mesto"), x, y,
                            lineStyle(Font::ToolbarSmall, kWhite, HAlign::Left));
            return;
        case Kind::RankLabel:
            canvas.drawText("Rank", x, y, lineStyle(Font::ToolbarSmall, kWhite, HAlign::Left));
            return;
        case Kind::Long: {
            TextStyle s = lineStyle(Font::Small, kNote, HAlign::Left);
            s.maxWidth = 680;
            canvas.drawText(tr(app_, "Full rank for first 3 months, after that each month 10% off",
                               "Cel mesečni rank prve 3 mesece, po tem vsak mesec 10% odbitka"),
                            x, y, s);
            return;
        }
        case Kind::Place: {
            // The details panel's cells: the plain one is dark, so the white number reads.
            const StripInfo info = canvas.strip("spr_RankDetailsPlace");
            const float scale = info.height > 0 ? kMedal / static_cast<float>(info.height) : 1;
            canvas.drawSprite("spr_RankDetailsPlace", k_ <= 3 ? k_ - 1 : 3,
                              x - static_cast<float>(info.width) * scale / 2, y - kMedal / 2, scale,
                              scale);
            if (k_ > 3) {
                canvas.drawText(std::to_string(k_), x, y,
                                lineStyle(Font::Small, kWhite, HAlign::Center));
            }
            return;
        }
        case Kind::Rank:
            canvas.drawSprite("spr_RankLegendChip", 0, x - kChipW / 2, y - kChipH / 2);
            canvas.drawText(std::to_string(kPoints[k_ - 1]), x, y,
                            lineStyle(Font::ToolbarSmall, kBlack, HAlign::Center));
            return;
    }
}

void addRankLegend(App& app, Engine& engine) {
    using K = RankLegendCell::Kind;
    engine.add(std::make_unique<RankLegendCell>(app, K::PlaceLabel, 0));
    engine.add(std::make_unique<RankLegendCell>(app, K::RankLabel, 0));
    engine.add(std::make_unique<RankLegendCell>(app, K::Long, 0));
    for (int k = 1; k <= 10; ++k) {
        engine.add(std::make_unique<RankLegendCell>(app, K::Place, k));
        engine.add(std::make_unique<RankLegendCell>(app, K::Rank, k));
    }
}

}  // namespace zubrel

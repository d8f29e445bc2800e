#include "leaderboards/RankRoom.h"

#include <memory>
#include <vector>

#include "core/shell/ListDrag.h"
#include "core/shell/Text.h"

#include "core/Rooms.h"
#include "leaderboards/RankDetails.h"
#include "leaderboards/RankLayout.h"
#include "leaderboards/RankLegendCell.h"
#include "leaderboards/RankLoad.h"
#include "leaderboards/RankToolbarButton.h"

namespace zubrel {
namespace {

class RankHeaderText final : public Widget {
  public:
    explicit RankHeaderText(App& app) : Widget(app, rank::kHeader) {
        text = [] { return std::string("Rank"); };
        header::styleTitle(*this);
    }
};

constexpr Color kHeadInk{255, 255, 255}, kCaptionInk{255, 236, 170};

// The column heads share one size: the one at which the widest of either language fits.
void addColumnHeads(App& app, Engine& e) {
    struct Head {
        const WidgetSpec& spec;
        const char *en, *sl;
        Color ink;
    };
    const Head heads[] = {
        {rank::kHeadResult, "Rank", "Rank", kHeadInk},
        {rank::kHeadLastMonth, "Last month", "Prejšnji mesec", kCaptionInk},
        {rank::kHeadLMPlace, "Place", "Mesto", kHeadInk},
        {rank::kHeadLMResult, "Score", "Točke", kHeadInk},
    };
    float size = 0;
    std::vector<Widget*> made;
    for (const Head& h : heads) {
        Widget& w = e.add(std::make_unique<Widget>(app, h.spec));
        w.text = [&app, en = h.en, sl = h.sl] { return std::string(tr(app, en, sl)); };
        w.style = lineStyle(Font::Small, h.ink, HAlign::Center);
        w.style.maxWidth = h.spec.w;
        w.style.maxLines = 1;
        w.textX = h.spec.w / 2;
        w.textY = h.spec.h / 2;
        const float fits = sharedSize(app.pf.canvas, w.style, {h.en, h.sl});
        if (fits > 0 && (size == 0 || fits < size)) size = fits;
        made.push_back(&w);
    }
    for (Widget* w : made) w->style.maxSize = size;
}

}  // namespace

void registerRankRoom(App& app) {
    app.engine.registerRoom(rooms::rank, [&app](Engine& e) {
        app.shell.RoomName = rooms::rank;
        e.add(std::make_unique<Widget>(app, rank::kBackground));
        e.add(std::make_unique<Widget>(app, rank::kTop));
        e.add(std::make_unique<Widget>(app, rank::kLegendBack));
        e.add(std::make_unique<Widget>(app, rank::kHeaderBar));
        e.add(std::make_unique<RankHeaderText>(app));
        for (const auto& inst : RankToolbarButton::kInstances) {
            e.add(std::make_unique<RankToolbarButton>(app, inst));
        }
        addRankLegend(app, e);
        addColumnHeads(app, e);
        addRankDetails(app, e);
        // a drag also closes the details panel
        e.add(std::make_unique<ListDrag>(
            ListDrag::Spec{"RankSwipe", rank::kDepthSwipe, rank::kSwipeTop,
                           [&app] {
                               if (app.boards.RankDetailsShow >= 0)
                                   leaderboards::closeRankDetails(app);
                           },
                           [&app](float dy) { leaderboards::scrollRankRows(app, dy); }}));

        app.boards.RankDetailsShow = -1;
        app.boards.GameTypeForRank = app.results.GameTypeForResult == 1 ? 1 : 4;
        leaderboards::requestRanks(app, app.boards.GameTypeForRank);
    });
}

}  // namespace zubrel

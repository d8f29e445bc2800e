#include "leaderboards/RankRoom.h"

#include <memory>

#include "core/shell/ListDrag.h"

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

}  // namespace

void registerRankRoom(App& app) {
    app.engine.registerRoom("room_Rank", [&app](Engine& e) {
        app.shell.RoomName = "room_Rank";
        e.add(std::make_unique<Widget>(app, rank::kBackground));
        e.add(std::make_unique<Widget>(app, rank::kTop));
        e.add(std::make_unique<Widget>(app, rank::kLegendBack));
        e.add(std::make_unique<Widget>(app, rank::kHeaderBar));
        e.add(std::make_unique<RankHeaderText>(app));
        for (const auto& inst : RankToolbarButton::kInstances) {
            e.add(std::make_unique<RankToolbarButton>(app, inst));
        }
        addRankLegend(app, e);
        addRankDetails(app, e);
        // a drag also closes the details panel
        e.add(std::make_unique<ListDrag>(
            ListDrag::Spec{"RankSwipe", rank::kDepthSwipe, rank::kSwipeTop,
                           [&app] {
                               if (app.boards.RankDetailsShow >= 0) script_RankDetailsClose(app);
                           },
                           [&app](float dy) { script_RankTableObjectsMove(app, dy); }}));

        app.boards.RankDetailsShow = -1;
        app.boards.GameTypeForRank = app.results.GameTypeForResult == 1 ? 1 : 4;
        script_RankLoadDBHTTPCall(app, app.boards.GameTypeForRank);
    });
}

}  // namespace zubrel

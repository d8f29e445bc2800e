#include "results/ResultsRoom.h"

#include <memory>

#include "core/shell/ListDrag.h"
#include "core/shell/Text.h"
#include "core/shell/WaitingSign.h"
#include "core/shell/Widget.h"
#include "results/ResultHeaderText.h"
#include "results/ResultTable.h"
#include "results/ResultToolbarButton.h"
#include "results/ResultsLayout.h"
#include "results/ResultsList.h"

namespace zubrel {

void registerResultsRoom(App& app) {
    app.engine.registerRoom("room_Results", [&app](Engine& e) {
        app.shell.RoomName = "room_Results";
        e.add(std::make_unique<Widget>(app, results::kBackgroundTable));
        e.add(std::make_unique<Widget>(app, results::kBackgroundTop));
        e.add(std::make_unique<ResultHeaderText>(app));
        e.add(std::make_unique<Widget>(app, results::kToolbarOnlineBack));
        auto caption = std::make_unique<Widget>(app, results::kLocalCaption);
        caption->shown = [&app] { return app.results.ResultOnline == 0; };
        caption->text = [&app] {
            return std::string(tr(app, "Games kept on this device", "Igre, shranjene na napravi"));
        };
        caption->style.font = Font::ToolbarSmall;
        caption->style.color = {255, 236, 170};
        caption->style.align = HAlign::Center;
        caption->style.vcenter = true;
        caption->textX = results::kLocalCaption.w / 2;
        caption->textY = results::kLocalCaption.h / 2;
        e.add(std::move(caption));
        for (const auto& inst : ResultToolbarButton::kInstances) {
            e.add(std::make_unique<ResultToolbarButton>(app, inst));
        }
        e.add(std::make_unique<ListDrag>(ListDrag::Spec{
            "ResultSwipe", results::kDepthSwipe, results::kSwipeTop, {}, [&app](float dy) {
                if (resultsShownCount(app) > app.results.ResultResTableCount) {
                    script_ResultTableObjectsMove(app, 0, dy);
                }
            }}));
        e.add(std::make_unique<WaitingSign>(app));

        ResultsState& r = app.results;
        if (r.ResultFromGame != 0) {
            r.GameTypeForResult = app.game.GameType;
            r.ResultIDPlayer = 0;
            resultsDownload(app);
        } else {
            script_ResultTableObjectsCreate(app, 0);
            script_ResultTableObjectsMove(app, 0, static_cast<float>(r.ResultTableMove));
        }
        script_ResultToolbarBestVisibility(app, r.ResultOnline == 1);
    });
}

}  // namespace zubrel

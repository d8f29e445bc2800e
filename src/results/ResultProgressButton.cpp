#include "results/ResultProgressButton.h"

#include "core/Rooms.h"
#include "results/ResultTable.h"
#include "results/ResultTableItem.h"
#include "results/ResultsLayout.h"

namespace zubrel {

ResultProgressButton::ResultProgressButton(App& app) : Control(kName), app_(app) {
    x = results::kProgressX;
    y = results::kLine2Y;
    width = 84;
    height = results::kButtonH;
    sprite = "spr_ResultsProgress";
    depth = results::kDepthToolbar;
}

bool ResultProgressButton::onRelease(float, float) {
    if (!app_.engine.hasRoom(rooms::progress)) return false;
    ResultsState& r = app_.results;
    // coming back, the list stands where it was left
    const ResultTableMetrics m = resultTableMetrics(app_, 0);
    r.ResultTableMove = 0;
    for (const Control* c : app_.engine.find(ResultTableItem::kInstances[0].name)) {
        if (c->index == 0) r.ResultTableMove = static_cast<int>(c->y - m.topB);
    }
    r.ProgressGameType = r.GameTypeForResult == 1 ? 1 : 4;
    // A list still on its way is lost with this screen: back here, it is asked for anew.
    const bool listDue = r.ResultOnline == 1 && app_.shell.Waiting != 0;
    r.ResultFromGame = listDue ? 1 : 0;
    app_.shell.Waiting = 0;
    app_.engine.gotoRoom(rooms::progress);
    return false;
}

bool ResultProgressButton::onKey(int code) {
    if (code != kKey) return false;
    app_.engine.tapFromKey(kName);
    return true;
}

}  // namespace zubrel

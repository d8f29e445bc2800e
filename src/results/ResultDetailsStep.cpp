#include "results/ResultDetailsStep.h"

#include "core/Rooms.h"
#include "results/ResultsList.h"

namespace zubrel {

const ResultDetailsStep::Instance ResultDetailsStep::kInstances[5] = {
    {"ToolbarBestDetailsFirst", Kind::First, "spr_ResultsDetailsFirst"},
    {"ToolbarBestDetailsPrev", Kind::Prev, "spr_ResultsDetailsPrev"},
    {"ToolbarBestDetailsNext", Kind::Next, "spr_ResultsDetailsNext"},
    {"ToolbarBestDetailsLast", Kind::Last, "spr_ResultsDetailsLast"},
    {"ToolbarBestDetailsCancel", Kind::Cancel, "spr_ResultsCancel"},
};

ResultDetailsStep::ResultDetailsStep(App& app, const Instance& instance, float px, float py,
                                     float w, float h)
    : Control(instance.name), app_(app), inst_(instance) {
    sprite = inst_.sprite;
    x = px;
    y = py;
    width = w;
    height = h;
    depth = 50;
}

bool ResultDetailsStep::enabled() const {
    const int shown = app_.results.ResultDetailsShow;
    const int count = resultsShownCount(app_);
    switch (inst_.kind) {
        case Kind::First:
        case Kind::Prev:
            return shown > 0;
        case Kind::Next:
        case Kind::Last:
            return shown < count - 1;
        case Kind::Cancel:
            return true;
    }
    return true;
}

bool ResultDetailsStep::onRelease(float, float) {
    int& shown = app_.results.ResultDetailsShow;
    const int count = resultsShownCount(app_);
    switch (inst_.kind) {
        case Kind::First:
            shown = 0;
            return false;
        case Kind::Prev:
            if (shown > 0) --shown;
            return false;
        case Kind::Next:
            if (shown < count - 1) ++shown;
            return false;
        case Kind::Last:
            // an empty list has no last record to show
            if (count > 0) shown = count - 1;
            return false;
        case Kind::Cancel: {
            app_.results.ResultFromGame = 0;
            const std::string& back = app_.results.roomResults;
            app_.engine.gotoRoom(app_.engine.hasRoom(back) ? back : rooms::results);
            return false;
        }
    }
    return false;
}

}  // namespace zubrel

#include "results/ResultsRoom.h"

#include <memory>

#include "core/Rooms.h"
#include "core/shell/ListDrag.h"
#include "core/shell/Text.h"
#include "core/shell/WaitingSign.h"
#include "core/shell/Widget.h"
#include "results/ResultHeaderText.h"
#include "results/ResultProgressButton.h"
#include "results/ResultTable.h"
#include "results/ResultToolbarButton.h"
#include "results/ResultsLayout.h"
#include "results/ResultsList.h"

namespace zubrel {
namespace {

struct EmptyWords {
    const char* en;
    const char* sl;
};
struct EmptyState {
    EmptyWords line, hint;
};

// Why the list shown has no rows, and what to do; null while rows exist or a download is
// under way.
const EmptyState* resultsEmptyState(const App& app) {
    static constexpr EmptyState kOnService{
        {"All your games are on the service", "Vse tvoje igre so na strežniku"},
        {"Tap Online to see them", "Tapni Splet, da jih vidiš"}};
    static constexpr EmptyState kNoneYet{
        {"No games on this device yet", "Na tej napravi še ni iger"},
        {"A finished game is kept here", "Končana igra se shrani sem"}};
    static constexpr EmptyState kNoneOnline{
        {"No games in this list yet", "Na tem seznamu še ni iger"},
        {"Choose another month or All time", "Izberi drug mesec ali Vsi časi"}};
    if (resultsShownCount(app) > 0 || app.shell.Waiting != 0) return nullptr;
    if (app.results.ResultOnline == 1) return &kNoneOnline;
    // A registered player's games leave the device once the service has them.
    return app.player.PlayerZPN > 0 ? &kOnService : &kNoneYet;
}

void addEmptyState(App& app, Engine& e) {
    for (const bool hint : {false, true}) {
        const WidgetSpec& spec = hint ? results::kEmptyLine2 : results::kEmptyLine1;
        auto w = std::make_unique<Widget>(app, spec);
        w->shown = [&app] { return resultsEmptyState(app) != nullptr; };
        w->text = [&app, hint] {
            const EmptyState* s = resultsEmptyState(app);
            if (!s) return std::string();
            const EmptyWords& words = hint ? s->hint : s->line;
            return std::string(tr(app, words.en, words.sl));
        };
        w->style = lineStyle(hint ? Font::ToolbarSmall : Font::Table,
                             hint ? Color{255, 236, 170} : Color{255, 255, 255}, HAlign::Center);
        w->style.maxWidth = spec.w;
        w->textX = spec.w / 2;
        w->textY = spec.h / 2;
        e.add(std::move(w));
    }
}

}  // namespace

void registerResultsRoom(App& app) {
    app.engine.registerRoom(rooms::results, [&app](Engine& e) {
        app.shell.RoomName = rooms::results;
        e.add(std::make_unique<Widget>(app, results::kBackgroundTable));
        e.add(std::make_unique<Widget>(app, results::kBackgroundTop));
        e.add(std::make_unique<Widget>(app, results::kHeaderBar));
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
        e.add(std::make_unique<ResultProgressButton>(app));
        e.add(std::make_unique<ListDrag>(ListDrag::Spec{
            "ResultSwipe", results::kDepthSwipe, results::kSwipeTop, {}, [&app](float dy) {
                if (resultsShownCount(app) > app.results.ResultResTableCount) {
                    results::scrollRows(app, 0, dy);
                }
            }}));
        addEmptyState(app, e);
        e.add(std::make_unique<WaitingSign>(app));

        ResultsState& r = app.results;
        if (r.ResultFromGame != 0) {
            r.GameTypeForResult = app.game.GameType;
            r.ResultIDPlayer = 0;
            resultsDownload(app);
        } else {
            results::createRows(app, 0);
            results::scrollRows(app, 0, static_cast<float>(r.ResultTableMove));
        }
        results::showOnlineControls(app, r.ResultOnline == 1);
    });
}

}  // namespace zubrel

#include "results/ResultTable.h"

#include <memory>

#include "core/Rooms.h"
#include "results/ResultTableItem.h"
#include "results/ResultsList.h"

namespace zubrel {
namespace {

// Puts every item of the rows at the line of row position i + shift.
void placeRows(App& app, const ResultTableMetrics& m, int shift) {
    for (const auto& inst : ResultTableItem::kInstances) {
        const bool back = inst.kind == ResultTableItem::Kind::Background;
        for (Control* c : app.engine.find(inst.name)) {
            const float top = back ? m.topB : m.topN;
            c->y = top + static_cast<float>(c->index + shift) * m.rowH + inst.dy;
        }
    }
}

}  // namespace

ResultTableMetrics resultTableMetrics(const App& app, int tableMode) {
    if (tableMode == 1) {
        const TournamentState& t = app.tournament;
        return {static_cast<float>(t.TournamentResTableTopB),
                static_cast<float>(t.TournamentResTableTopN),
                static_cast<float>(t.TournamentResTableH1), t.TournamentResTableCount};
    }
    const ResultsState& r = app.results;
    return {static_cast<float>(r.ResultResTableTopB), static_cast<float>(r.ResultResTableTopN),
            static_cast<float>(r.ResultResTableH1), r.ResultResTableCount};
}

void results::createRows(App& app, int tableMode) {
    results::destroyRows(app);
    const int count = resultsShownCount(app);
    for (int i = 0; i < count; ++i) {
        for (const auto& inst : ResultTableItem::kInstances) {
            app.engine.add(std::make_unique<ResultTableItem>(app, inst, tableMode, i));
        }
    }
    placeRows(app, resultTableMetrics(app, tableMode), 0);
}

void results::destroyRows(App& app) {
    for (const auto& inst : ResultTableItem::kInstances) {
        for (Control* c : app.engine.find(inst.name)) c->destroy();
    }
}

void results::scrollRows(App& app, int tableMode, float delta) {
    const ResultTableMetrics m = resultTableMetrics(app, tableMode);
    const int count = resultsShownCount(app);
    if (count <= m.visible) return;
    const auto backs = app.engine.find(ResultTableItem::kInstances[0].name);
    if (backs.empty()) return;
    for (const auto& inst : ResultTableItem::kInstances) {
        for (Control* c : app.engine.find(inst.name)) c->y += delta;
    }
    const Control* first = backs.front();
    const Control* last = backs.back();
    for (const Control* c : backs) {
        if (c->index == 0) first = c;
        if (c->index == count - 1) last = c;
    }
    if (first->y > m.topB) {
        placeRows(app, m, 0);
    } else if (last->y < m.topB + static_cast<float>(m.visible - 1) * m.rowH) {
        placeRows(app, m, -(count - m.visible));
    }
}

ResultRowsHooks resultRowsHooks(App& app) {
    return {[&app] { results::destroyRows(app); },
            [&app](int tableMode) { results::createRows(app, tableMode); }};
}

void results::openRow(App& app, int tableMode, int row, float py) {
    const ResultTableMetrics m = resultTableMetrics(app, tableMode);
    for (const Control* c : app.engine.find(ResultTableItem::kInstances[0].name)) {
        if (c->index == 0) app.results.ResultTableMove = static_cast<int>(c->y - m.topB);
    }
    if (py > m.topB && resultsShownRecord(app, row).SavedYear > 0) {
        results::showDetails(app, row);
    }
}

void results::showDetails(App& app, int recordIndex) {
    app.results.ResultDetailsShow = recordIndex;
    if (app.engine.hasRoom(rooms::resultsDetails)) app.engine.gotoRoom(rooms::resultsDetails);
}

}  // namespace zubrel

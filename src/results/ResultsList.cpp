#include "results/ResultsList.h"

#include <algorithm>

namespace zubrel {

const ResultList& resultsShownList(const App& app) {
    const ResultsState& r = app.results;
    const bool one = r.GameTypeForResult == 1;
    if (r.ResultOnline == 1) return one ? r.DBSaved1 : r.DBSaved4;
    return one ? r.Saved1 : r.Saved4;
}

int resultsShownCount(const App& app) {
    const ResultsState& r = app.results;
    const bool one = r.GameTypeForResult == 1;
    const int n = r.ResultOnline == 1 ? (one ? r.DBSavedNumberRusults1 : r.DBSavedNumberRusults4)
                                      : (one ? r.SavedNumberRusults1 : r.SavedNumberRusults4);
    return std::clamp(n, 0, kResultListMax);
}

const ResultRecord& resultsShownRecord(const App& app, int i) {
    static const ResultRecord kEmpty{};
    if (i < 0 || i >= kResultListMax) return kEmpty;
    return resultsShownList(app)[static_cast<std::size_t>(i)];
}

bool resultsIsMine(const App& app, const ResultRecord& r) {
    return r.SavedPlayerZPN == std::to_string(app.player.PlayerZPN);
}

std::string resultsDate(const ResultRecord& r) {
    return std::to_string(r.SavedDay) + "/" + std::to_string(r.SavedMonth) + "/" +
           std::to_string(r.SavedYear);
}

}  // namespace zubrel

#pragma once
// The stars tables of the online service: their request, their reply and the rows.
#include <string_view>

#include "core/App.h"

namespace zubrel {

// Rows of a stars reply are never kept beyond this, whatever the reply announces.
inline constexpr int kStarsRowsMax = 1000;

namespace leaderboards {

// Empties both tables and, with a network, asks for the one of GameTypeForStars.
void requestStars(App& app);
// Takes only the complete reply to the latest request, then builds the rows.
void receiveStars(App& app, const HttpReply& reply);
// Fills the table of GameTypeForStars with the rows present, up to the first that is cut
// short or damaged.
void readStars(App& app, std::string_view body);

}  // namespace leaderboards

const std::vector<StarsRecord>& starsRows(const App& app);
// The shown type's count: -1 while loading.
int starsCount(const App& app);

namespace leaderboards {

void createStarRows(App& app);
void scrollStarRows(App& app, float delta);
void destroyStarRows(App& app);

}  // namespace leaderboards

}  // namespace zubrel

#pragma once
// The monthly rank list of the online service: its request, its reply and the rows that
// show it.
#include <string_view>

#include "core/App.h"

namespace zubrel {

namespace leaderboards {

// Empties both lists, removes the rows and, with a network, asks for the list of the type.
void requestRanks(App& app, int gameType);
// Takes only the complete reply to the latest request, then builds the rows.
void receiveRanks(App& app, const HttpReply& reply);
// Fills the list of GameTypeForRank; rows are read up to the first one that is cut short
// or holds a field that is not a number.
void readRanks(App& app, std::string_view body);

}  // namespace leaderboards

const RankRecord& rankRecord(const App& app, int row);
int rankCount(const App& app);

namespace leaderboards {

void createRankRows(App& app);
void scrollRankRows(App& app, float delta);
void destroyRankRows(App& app);

}  // namespace leaderboards

}  // namespace zubrel

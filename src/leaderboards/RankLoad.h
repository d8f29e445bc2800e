#pragma once
// The monthly rank list of the online service: its request, its reply and the rows that
// show it.
#include <string_view>

#include "core/App.h"

namespace zubrel {

// Empties both lists, removes the rows and, with a network, asks for the list of the type.
void script_RankLoadDBHTTPCall(App& app, int gameType);
// Takes only the complete reply to the latest request, then builds the rows.
void script_RankLoadDBHTTPReceive(App& app, const HttpReply& reply);
// Fills the list of GameTypeForRank; rows are read up to the first one that is cut short
// or holds a field that is not a number.
void script_RankLoadDBRead(App& app, std::string_view body);

const RankRecord& rankRecord(const App& app, int row);
int rankCount(const App& app);

void script_RankTableObjectsCreate(App& app);
void script_RankTableObjectsMove(App& app, float delta);
void script_RankTableObjectsDestroy(App& app);

}  // namespace zubrel

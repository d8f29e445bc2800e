#pragma once
// The list the results screens show: local or online by ResultOnline, of GameTypeForResult.
#include "core/App.h"

namespace zubrel {

const ResultList& resultsShownList(const App& app);
// The number of records of the list shown, within the list's capacity.
int resultsShownCount(const App& app);
// The record at position i of the list shown; an empty record outside the list.
const ResultRecord& resultsShownRecord(const App& app, int i);
// Whether the record belongs to the current player.
bool resultsIsMine(const App& app, const ResultRecord& r);
// day/month/year without leading zeros.
std::string resultsDate(const ResultRecord& r);

}  // namespace zubrel

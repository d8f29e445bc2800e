#pragma once
// The operator's tournament commands: zubrel-server admin [--db FILE] tournament
// add|list|show|cancel|finish ...
#include <ostream>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "model/Store.h"

namespace zubrel::server {

extern const char* const kTournamentUsage;

// args are the words after "tournament". Returns the exit code: 0 done, 1 refused (no such
// tournament, or not in a state that allows it), 2 wrong use.
int runTournamentAdmin(Store& store, const Clock& clock, const std::vector<std::string>& args,
                       std::ostream& out, std::ostream& err);

}  // namespace zubrel::server

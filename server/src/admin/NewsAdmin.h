#pragma once
// The operator's commands: zubrel-server admin [--db FILE] news add|publish|list ... and
// zubrel-server admin [--db FILE] tournament ... (TournamentAdmin.h).
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "base/Clock.h"

namespace zubrel::server {

// args are the words after "admin". Returns the process exit code: 0 done, 1 refused by the
// store, 2 wrong use (with the usage on err).
int runAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const Clock& clock);
int runAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// With in: what preview-player reads its password from.
int runAdmin(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const Clock& clock);

}  // namespace zubrel::server

#pragma once
// zubrel-server admin [--db FILE] backup FILE: a consistent copy of the SQLite database,
// taken while the service runs.
#include <ostream>
#include <string>
#include <vector>

namespace zubrel::server {

extern const char* const kBackupUsage;

// Copies database to args[0] through SQLite's online backup, inside one read transaction, so
// the copy is the database as one commit left it however many writers go on meanwhile. The
// copy is written beside its target and renamed into place, 0600, and checked with
// integrity_check before the rename. Returns 0 done, 1 failed, 2 wrong use.
int runBackupAdmin(const std::string& database, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err);

}  // namespace zubrel::server

#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zubrel::server {

// `admin [--db FILE] migrate-to postgresql://…`: copies everything the SQLite database holds
// into an empty PostgreSQL database in one transaction (all or nothing), printing each
// table's rows. Exit codes as the other admin commands: 0 done, 1 refused or failed, 2 wrong use.
int runMigrateTo(const std::string& sqliteFile, const std::vector<std::string>& args,
                 std::ostream& out, std::ostream& err);

}  // namespace zubrel::server

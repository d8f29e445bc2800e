/*
 * Picks the database behind the Store interface from the form of its name.
 */
#include "store/OpenStore.h"

#include <algorithm>

#include "store/pg/PgStore.h"
#include "store/sqlite/SqliteStore.h"

namespace zubrel::server {

std::unique_ptr<Store> openStore(const std::string& database, std::size_t connections,
                                 int timeoutSeconds) {
    pg::Limits limits;
    limits.statementSeconds = timeoutSeconds;
    // A short statement limit also shortens the wait for a connection; a longer one leaves
    // connectSeconds as Limits sets it.
    limits.connectSeconds = std::min(limits.connectSeconds, timeoutSeconds);
    if (pg::isUrl(database)) return std::make_unique<PgStore>(database, connections, limits);
    return std::make_unique<SqliteStore>(database, connections);
}

}  // namespace zubrel::server

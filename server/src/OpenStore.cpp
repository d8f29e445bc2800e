#include "OpenStore.h"

#include "PgStore.h"
#include "SqliteStore.h"

namespace zubrel::server {

std::unique_ptr<Store> openStore(const std::string& database, std::size_t connections) {
    if (pg::isUrl(database)) return std::make_unique<PgStore>(database, connections);
    return std::make_unique<SqliteStore>(database, connections);
}

}  // namespace zubrel::server

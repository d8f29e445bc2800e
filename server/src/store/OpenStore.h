#pragma once

#include <memory>
#include <string>

#include "model/Store.h"

namespace zubrel::server {

// The store a --db names: "postgresql://…" (or "postgres://…") a PostgreSQL database, anything
// else a SQLite file. connections: the pool's size.
// timeoutSeconds: PostgreSQL's limit of one statement.
std::unique_ptr<Store> openStore(const std::string& database, std::size_t connections,
                                 int timeoutSeconds = 10);

}  // namespace zubrel::server

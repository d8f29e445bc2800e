#pragma once
// The schema's steps that both databases take alike, written once. Each database first
// takes its own earlier history (SqliteStore's and PgStore's migrations), which differ in
// shape: PostgreSQL began at what SQLite's fifth version had made.
#include <string>
#include <string_view>
#include <vector>

#include "store/SqlDatabase.h"

namespace zubrel::server::sql {

// The text as the dialect writes it: "{BIGINT}" is INTEGER on SQLite and BIGINT on
// PostgreSQL; "{sqlite:…}" and "{pg:…}" keep what they hold on that database only.
std::string forDialect(std::string_view text, Dialect dialect);

// The shared steps in order, as the dialect writes them.
constexpr int kSharedMigrations = 1;
std::vector<std::string> sharedMigrations(Dialect dialect);

}  // namespace zubrel::server::sql

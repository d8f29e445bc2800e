/*
 * Keeps the schema steps both databases share as one text and writes them out for one dialect.
 * sharedMigrations passes each step through forDialect, which copies plain text and replaces the
 * words in braces. An unknown word throws StoreError, so a misspelt one does not reach the
 * database.
 */
#include "store/SqlMigrations.h"

#include <iterator>

#include "model/Store.h"

namespace zubrel::server::sql {
namespace {

const char* const kShared[] = {
    // The devices each player proved themselves from, exempt from the blocks strangers cause
    // the player, and the rates of registrations per address.
    R"(
CREATE TABLE IF NOT EXISTS known_devices (
    player_id {BIGINT} NOT NULL{pg: REFERENCES players(id)},
    device TEXT NOT NULL,
    seen_at {BIGINT} NOT NULL,
    PRIMARY KEY (player_id, device)
){sqlite: WITHOUT ROWID};
CREATE TABLE IF NOT EXISTS rate_slots (
    subject TEXT PRIMARY KEY,
    next_at {BIGINT} NOT NULL
){sqlite: WITHOUT ROWID};
)",
};
// Holds the count in the header to the list when a step is added.
static_assert(std::size(kShared) == kSharedMigrations);

}  // namespace

std::string forDialect(std::string_view text, Dialect dialect) {
    const bool pg = dialect == Dialect::Postgres;
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        out += text.substr(0, open);
        if (open == std::string_view::npos) break;
        // A word ends at the first closing brace, so words cannot nest. From "{pg: REFERENCES
        // players(id)}" PostgreSQL gets " REFERENCES players(id)" with its leading space, and
        // SQLite gets nothing.
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) throw StoreError("a migration's word is not closed");
        const std::string_view word = text.substr(open + 1, close - open - 1);
        if (word == "BIGINT")
            out += pg ? "BIGINT" : "INTEGER";
        else if (word.starts_with("sqlite:"))
            out += pg ? std::string_view() : word.substr(7);
        else if (word.starts_with("pg:"))
            out += pg ? word.substr(3) : std::string_view();
        else
            throw StoreError("a migration's word is unknown: " + std::string(word));
        text.remove_prefix(close + 1);
    }
    return out;
}

std::vector<std::string> sharedMigrations(Dialect dialect) {
    std::vector<std::string> steps;
    for (const char* step : kShared) steps.push_back(forDialect(step, dialect));
    return steps;
}

}  // namespace zubrel::server::sql

/*
 * Moves the rows of a SQLite database into a PostgreSQL one, all inside a single PostgreSQL
 * transaction. runMigrateTo first refuses a target that already holds data, then has every SQLite
 * table and column checked against the PostgreSQL schema before the first row is touched.
 * copyTable then streams one table at a time as text, taking its column list from PostgreSQL so
 * that both sides agree on the order. The identity sequences are moved past the copied ids last,
 * just before the commit.
 */
#include "admin/MigrateAdmin.h"

#include <filesystem>
#include <set>

#include "store/pg/PgStore.h"
#include "store/sqlite/Sqlite.h"
#include "store/sqlite/SqliteStore.h"

namespace zubrel::server {
namespace {

// Every table of the schema in an order that keeps references valid. The count of level
// changes is not carried: each process starts with no cached lists.
const char* const kTables[] = {
    "players",          "games",
    "daily_xp",         "news",
    "news_lines",       "news_version",
    "tournaments",      "tournament_players",
    "tournament_games", "tournament_results",
    "player_stars",     "monthly_awards",
    "award_state",      "month_bests",
    "month_results",    "proof_failures",
    "known_devices",    "rate_slots",
};
// Not data: the schema's own bookkeeping on either side.
const std::set<std::string> kNotCarried = {"level_changes", "list_changes", "list_change_counts",
                                           "schema_version"};

// Tables whose numbers the identity columns hand out from now on.
const char* const kNumbered[] = {"players", "games", "news", "tournaments", "tournament_players"};

// An unknown table gives an empty list, not an error; copyTable divides by the number of columns,
// so its table must exist in the public schema.
std::vector<std::string> pgColumns(pg::Connection& db, const std::string& table) {
    auto r = db.run(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = 'public' AND "
        "table_name = $1 ORDER BY ordinal_position",
        {table});
    std::vector<std::string> columns;
    for (int i = 0; i < r.rows(); ++i) columns.push_back(r.text(i, 0));
    return columns;
}

std::set<std::string> sqliteNames(sqlite::Connection& db, const std::string& sql) {
    std::set<std::string> names;
    auto select = db.prepare(sql);
    while (select.step()) names.insert(select.text(0));
    return names;
}

// Refuses a SQLite database holding anything the PostgreSQL schema has no place for, so
// that nothing is left behind unnoticed.
void checkEverythingHasAPlace(sqlite::Connection& from, pg::Connection& to) {
    for (const std::string& table :
         sqliteNames(from,
                     "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                     "LIKE 'sqlite%'")) {
        // Skipped before the lookup in kTables, which would otherwise refuse these tables as
        // unknown.
        if (kNotCarried.count(table)) continue;
        bool known = false;
        for (const char* t : kTables) known = known || table == t;
        if (!known) throw StoreError("the SQLite table " + table + " has no place in PostgreSQL");
        const auto columns = pgColumns(to, table);
        // The check runs one way only. A column that PostgreSQL alone has passes here, and
        // copyTable then fails when it prepares a SELECT naming it.
        const std::set<std::string> have(columns.begin(), columns.end());
        for (const std::string& column :
             sqliteNames(from, "SELECT name FROM pragma_table_info('" + table + "')"))
            if (!have.count(column))
                throw StoreError("the SQLite column " + table + "." + column +
                                 " has no place in PostgreSQL");
    }
}

// Copies one table in statements of many rows each; returns the rows copied.
std::int64_t copyTable(sqlite::Connection& from, pg::Connection& to, const std::string& table) {
    const std::vector<std::string> columns = pgColumns(to, table);
    std::string list;
    for (const auto& c : columns) list += (list.empty() ? "" : ", ") + c;
    const std::size_t perRow = columns.size();
    // PostgreSQL takes at most 65535 parameters in one statement. With 8 columns the cap of 500
    // rows decides, giving 4000 parameters; with 200 columns the division does, giving 300 rows.
    const std::size_t rowsPerInsert = std::min<std::size_t>(500, 60000 / perRow);
    // Parameter numbers run on across rows: two rows of three columns give ($1, $2, $3), ($4, $5,
    // $6), the same order in which values is filled.
    auto insertFor = [&](std::size_t rows) {
        std::string sql = "INSERT INTO " + table + " (" + list + ") VALUES ";
        for (std::size_t r = 0, n = 1; r < rows; ++r) {
            sql += r ? ", (" : "(";
            for (std::size_t c = 0; c < perRow; ++c, ++n)
                sql += (c ? ", $" : "$") + std::to_string(n);
            sql += ")";
        }
        return sql;
    };
    const std::string full = insertFor(rowsPerInsert);

    // Table and column names are the schema's own, never input.
    std::unique_ptr<sqlite3_stmt, sqlite::StatementFinalizer> select;
    {
        sqlite3_stmt* raw = nullptr;
        const std::string sql = "SELECT " + list + " FROM " + table;
        if (sqlite3_prepare_v2(from.handle(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            throw StoreError("cannot read " + table + ": " + sqlite3_errmsg(from.handle()));
        select.reset(raw);
    }
    std::vector<pg::Param> values;
    std::int64_t copied = 0;
    // Sends what has gathered and empties it for the next batch. With 500 rows per insert, 1200
    // rows go as 500, 500 and 200; an empty table sends nothing, as an INSERT without rows would
    // be invalid SQL.
    auto flush = [&] {
        const std::size_t rows = values.size() / perRow;
        if (rows == 0) return;
        to.run(rows == rowsPerInsert ? full : insertFor(rows), values);
        copied += static_cast<std::int64_t>(rows);
        values.clear();
    };
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        for (int c = 0; c < static_cast<int>(perRow); ++c) {
            // The type is asked before the text is fetched, since a conversion may change it. NULL
            // goes separately because its text would be a null pointer.
            if (sqlite3_column_type(select.get(), c) == SQLITE_NULL) {
                values.push_back(pg::Param::null());
            } else {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(select.get(), c));
                // The byte count is read after the text, so it measures the converted form, and a
                // zero byte inside the value does not cut it short.
                values.emplace_back(std::string_view(
                    text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), c))));
            }
        }
        if (values.size() == rowsPerInsert * perRow) flush();
    }
    // The loop also ends on a read error; without this test a table cut off midway would pass as
    // complete and be committed.
    if (rc != SQLITE_DONE)
        throw StoreError("cannot read " + table + ": " + sqlite3_errmsg(from.handle()));
    flush();
    return copied;
}

}  // namespace

// Returns 0 when moved, 1 when the source is missing or the target is filled, 2 on wrong use. A
// StoreError from the check or the copy is not caught here but reaches the caller.
int runMigrateTo(const std::string& sqliteFile, const std::vector<std::string>& args,
                 std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || !pg::isUrl(args[0])) {
        err << "usage: zubrel-server admin [--db FILE] migrate-to postgresql://...\n";
        return 2;
    }
    if (!std::filesystem::exists(sqliteFile)) {
        err << "zubrel-server admin: no SQLite database " << sqliteFile << "\n";
        return 1;
    }
    // Both schemas brought to this version first, so that the tables match.
    {
        // The block closes both stores before the copy opens its own connections.
        SqliteStore migrated(sqliteFile, 1);
        PgStore made(args[0], 1);
    }
    sqlite::Connection from(sqliteFile);
    pg::Connection to(args[0]);
    sqlite::ReadTransaction snapshot(from);  // one consistent state, even with a server running
    // Declared after the connections, so that it and the snapshot end before the connections they
    // use.
    pg::Transaction transaction(to);
    auto filled = to.run(
        "SELECT EXISTS (SELECT 1 FROM players) OR EXISTS (SELECT 1 FROM games) OR "
        "EXISTS (SELECT 1 FROM news) OR EXISTS (SELECT 1 FROM tournaments)");
    if (filled.view(0, 0) == "t") {
        err << "zubrel-server admin: the PostgreSQL database is not empty; nothing was moved\n";
        return 1;
    }
    checkEverythingHasAPlace(from, to);
    // The rows the schema starts with (the news version) make way for the copied ones.
    for (auto it = std::rbegin(kTables); it != std::rend(kTables); ++it)
        to.execute(std::string("DELETE FROM ") + *it);
    for (const char* table : kTables) {
        const std::int64_t rows = copyTable(from, to, table);
        out << table << ": " << rows << (rows == 1 ? " row\n" : " rows\n") << std::flush;
    }
    // Copied rows bring their own ids, which does not advance a sequence, so new rows would
    // collide with them. With false, setval makes the given number the next one handed out: 42
    // after a highest id of 41, 1 for an empty table.
    for (const char* table : kNumbered)
        to.execute(std::string("SELECT setval(pg_get_serial_sequence('") + table +
                   "', 'id'), COALESCE(MAX(id), 0) + 1, false) FROM " + table);
    // The row counts above are printed before this point, so only the closing message means that
    // the rows are kept.
    transaction.commit();
    out << "moved to PostgreSQL\n";
    return 0;
}

}  // namespace zubrel::server

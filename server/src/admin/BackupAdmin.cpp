#include "admin/BackupAdmin.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "base/PrivateFiles.h"
#include "model/Store.h"
#include "store/sqlite/Sqlite.h"

namespace zubrel::server {

const char* const kBackupUsage =
    "       zubrel-server admin [--db FILE] backup FILE\n"
    "A copy of a SQLite database, consistent while the service runs (PostgreSQL: pg_dump).\n";

namespace {

namespace fs = std::filesystem;

// Pages copied per step: progress is told between steps.
constexpr int kPagesPerStep = 4096;

struct BackupFinisher {
    void operator()(sqlite3_backup* b) const { sqlite3_backup_finish(b); }
};

std::unique_ptr<sqlite3, sqlite::DbCloser> open(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, sqlite::DbCloser> db(raw);
    if (rc != SQLITE_OK)
        throw StoreError("cannot open " + path + ": " +
                         (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    sqlite3_busy_timeout(raw, 10000);
    return db;
}

void execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw StoreError(std::string(sql) + ": " + text);
    }
}

std::string integrity(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK)
        throw StoreError(std::string("integrity_check: ") + sqlite3_errmsg(db));
    std::unique_ptr<sqlite3_stmt, sqlite::StatementFinalizer> statement(raw);
    std::string report;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        if (!report.empty()) report += "; ";
        report += reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    }
    return report;
}

// Copies source into the file at path, which must not exist yet.
void copy(sqlite3* source, const std::string& path, std::ostream& out) {
    auto target = open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // One read transaction over every step: the service's commits between steps stay out of
    // the copy (in WAL mode they neither wait for it nor restart it).
    execute(source, "BEGIN");
    execute(source, "SELECT count(*) FROM sqlite_schema");
    std::unique_ptr<sqlite3_backup, BackupFinisher> backup(
        sqlite3_backup_init(target.get(), "main", source, "main"));
    if (!backup) throw StoreError(std::string("backup: ") + sqlite3_errmsg(target.get()));
    int rc = SQLITE_OK;
    int told = 0;
    while ((rc = sqlite3_backup_step(backup.get(), kPagesPerStep)) == SQLITE_OK) {
        int total = sqlite3_backup_pagecount(backup.get());
        int done = total - sqlite3_backup_remaining(backup.get());
        int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
        if (percent >= told + 10) {
            out << "backup: " << percent << "% of " << total << " pages\n" << std::flush;
            told = percent;
        }
    }
    if (rc != SQLITE_DONE) throw StoreError(std::string("backup: ") + sqlite3_errstr(rc));
    backup.reset();
    execute(source, "COMMIT");
    // A file of its own: no -wal beside it, so restoring it is copying one file.
    execute(target.get(), "PRAGMA journal_mode=DELETE");
    std::string report = integrity(target.get());
    if (report != "ok") throw StoreError("the copy fails integrity_check: " + report);
}

}  // namespace

int runBackupAdmin(const std::string& database, const std::vector<std::string>& args,
                   std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty()) {
        err << "zubrel-server admin: backup needs the file to write\nusage:\n" << kBackupUsage;
        return 2;
    }
    if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
        err << "zubrel-server admin: backup copies a SQLite database; back up PostgreSQL with "
               "pg_dump (server/README.md, \"Backup and restore\")\n";
        return 2;
    }
    const fs::path target = fs::absolute(args[0]);
    std::error_code ec;
    if (!fs::is_regular_file(database, ec)) {
        err << "zubrel-server admin: no database at " << database << "\n";
        return 1;
    }
    if (fs::equivalent(database, target, ec)) {
        err << "zubrel-server admin: the backup would overwrite the database itself\n";
        return 2;
    }
    if (fs::is_directory(target, ec)) {
        err << "zubrel-server admin: " << target.string() << " is a folder; name the file\n";
        return 2;
    }
    // Written beside the target and renamed over it only when whole and checked, so an
    // earlier backup there is never half replaced.
    const fs::path partial = target.string() + ".partial";
    try {
        // Read-write without create: a mistyped --db fails instead of copying a new empty
        // database (read-only would fail on a WAL database whose -shm it may not create).
        auto source = open(database, SQLITE_OPEN_READWRITE);
        fs::remove(partial);
        makePrivateFile(partial);
        copy(source.get(), partial.string(), out);
        fs::rename(partial, target);
        out << "backup: " << database << " -> " << target.string() << " (integrity ok)\n";
        return 0;
    } catch (const std::exception& e) {
        fs::remove(partial, ec);
        fs::remove(partial.string() + "-journal", ec);
        err << "zubrel-server admin: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace zubrel::server

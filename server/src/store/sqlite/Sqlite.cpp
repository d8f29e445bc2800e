/*
 * Runs SQL through SQLite's C API and throws StoreError when a call fails, except while rolling
 * back or ending a read. A connection compiles each statement text once, keeps it and lends it out
 * as a Statement, whose destruction readies it for the next borrower; two live Statements of the
 * same text would therefore drive one sqlite3_stmt. The transaction classes and the Face adapter
 * borrow the same connection and reset the statements still open before they end a transaction.
 */
#include "store/sqlite/Sqlite.h"

#include "model/Store.h"

namespace zubrel::server::sqlite {
namespace {

// sqlite3_errmsg describes the connection's latest call, so this must run before any other call on
// db.
[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

Statement::~Statement() {
    // sqlite3_reset keeps the bindings, hence the second call: a parameter left unbound next time
    // is then NULL, not an old value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
}

void Statement::run() {
    while (step()) {
    }
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
    // A NULL column gives an empty string. The byte count is asked for after the text, as it then
    // counts the UTF-8 form, and it keeps embedded zero bytes.
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
}

std::string_view Statement::view(int column) const {
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string_view();
}

Connection::Connection(const std::string& path, const char* vfs) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
    // Owned before the check: SQLite usually hands out a handle even when opening fails, and that
    // one must be closed too.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        throw StoreError("cannot open " + path + ": " +
                         (raw ? sqlite3_errmsg(raw) : "out of memory"));
    }
    sqlite3_busy_timeout(raw, 10000);
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA synchronous=NORMAL");
    execute("PRAGMA foreign_keys=ON");
}

// Only the first statement in sql is compiled, and nothing leaves the cache before the connection
// ends: bind values instead of writing them into the text.
Statement Connection::prepare(std::string_view sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
            fail(db_.get(), "prepare");
        it =
            cache_.emplace(std::string(sql), std::unique_ptr<sqlite3_stmt, StatementFinalizer>(raw))
                .first;
    }
    return Statement(db_.get(), it->second.get());
}

void Connection::execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("exec: " + message);
    }
}

void Connection::finishStatements() {
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_.get(), nullptr); s;
         s = sqlite3_next_stmt(db_.get(), s))
        if (sqlite3_stmt_busy(s)) sqlite3_reset(s);
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
    // If the lock is not obtained within the busy timeout this throws, and as the object was never
    // built, no ROLLBACK follows.
    connection_.prepare("BEGIN IMMEDIATE").run();
}

Transaction::~Transaction() {
    if (done_) return;
    connection_.finishStatements();
    // Not through execute(), which could throw out of a destructor; the result is ignored.
    sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    connection_.finishStatements();
    connection_.prepare("COMMIT").run();
    // Set only once COMMIT has succeeded: when it throws, the destructor still rolls back.
    done_ = true;
}

ReadTransaction::ReadTransaction(Connection& connection) : connection_(connection) {
    // A plain BEGIN is deferred: the snapshot is taken by the first read, not here.
    connection_.prepare("BEGIN").run();
}

ReadTransaction::~ReadTransaction() {
    connection_.finishStatements();
    sqlite3_exec(connection_.handle(), "COMMIT", nullptr, nullptr, nullptr);
}

namespace {

class FaceStatement final : public sql::Statement {
  public:
    FaceStatement(Connection& connection, std::string_view sql)
        : db_(connection.handle()),
          statement_(connection.prepare(sql)),
          stmt_(statement_.handle()) {}
    bool step() override { return statement_.step(); }
    // Straight to SQLite: a list reads ten columns of a hundred rows.
    std::int64_t integer(int column) const override { return sqlite3_column_int64(stmt_, column); }
    std::string_view view(int column) const override {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string_view(p,
                                    static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string_view();
    }
    // The count belongs to the connection, so it must be read before the next insert, update or
    // delete on it.
    std::int64_t changed() const override { return sqlite3_changes(db_); }

  private:
    void bindInteger(int index, std::int64_t value) override { statement_.bind(index, value); }
    void bindText(int index, std::string_view value) override { statement_.bind(index, value); }
    sqlite3* db_;
    sqlite::Statement statement_;
    sqlite3_stmt* stmt_;
};

}  // namespace

sql::Prepared Face::prepare(std::string_view sql) {
    // Passes the type and its arguments, not an object: a FaceStatement holds a Statement, which
    // can be neither copied nor moved.
    return sql::Prepared(std::in_place_type<FaceStatement>, connection_, sql);
}

void Face::begin(sql::Access access) {
    connection_.prepare(access == sql::Access::Write ? "BEGIN IMMEDIATE" : "BEGIN").run();
}

void Face::commit() {
    // As Transaction::commit: no statement may keep the connection reading past it.
    connection_.finishStatements();
    connection_.prepare("COMMIT").run();
}

void Face::rollback() noexcept {
    connection_.finishStatements();
    sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace zubrel::server::sqlite

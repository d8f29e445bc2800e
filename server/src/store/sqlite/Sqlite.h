#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "store/SqlDatabase.h"

namespace zubrel::server::sqlite {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// A prepared statement in use: binds by position, steps, and on destruction resets itself
// and clears its bindings so the connection can hand it out again.
class Statement {
  public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    // True while a row is available; throws StoreError on failure.
    bool step();
    void run();  // steps to the end

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    // Valid until the next step.
    std::string_view view(int column) const;
    sqlite3_stmt* handle() const { return stmt_; }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// One connection with its cache of prepared statements. Not shared between threads.
class Connection {
  public:
    // vfs: the name of a registered VFS, or null for the default one.
    explicit Connection(const std::string& path, const char* vfs = nullptr);

    // Found by its text without a copy of it: the writer prepares its statements once per game.
    Statement prepare(std::string_view sql);
    void execute(const std::string& sql);  // for statements without parameters
    // Resets every statement of the connection that is still between its first and last row.
    void finishStatements();
    sqlite3* handle() const { return db_.get(); }

  private:
    std::unique_ptr<sqlite3, DbCloser> db_;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, StatementFinalizer>, TextHash,
                       std::equal_to<>>
        cache_;
};

// BEGIN IMMEDIATE takes the write lock up front, so two writers never deadlock upgrading a
// read lock; the transaction rolls back unless committed. Commit first finishes every
// statement of the connection still open: one left mid-rows keeps the connection in a read
// transaction after COMMIT, and every automatic checkpoint then fails without a word, so the
// WAL grows without end. A Statement object outlives the commit only as a finished one.
class Transaction {
  public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

  private:
    Connection& connection_;
    bool done_ = false;
};

// A read transaction: every statement inside sees one snapshot. Ends on destruction.
class ReadTransaction {
  public:
    explicit ReadTransaction(Connection& connection);
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
    ~ReadTransaction();

  private:
    Connection& connection_;
};

// The shared store's face of a connection.
class Face final : public sql::Database {
  public:
    explicit Face(Connection& connection) : connection_(connection) {}
    sql::Dialect dialect() const override { return sql::Dialect::Sqlite; }
    sql::Prepared prepare(std::string_view sql) override;
    void begin(sql::Access access) override;
    void commit() override;
    void rollback() noexcept override;
    // For SQLite's own parts: a statement on it costs no allocation.
    Connection& connection() { return connection_; }

  private:
    Connection& connection_;
};

}  // namespace zubrel::server::sqlite

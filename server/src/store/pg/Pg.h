#pragma once
// A small layer over libpq: connections, prepared statements with bound parameters only,
// results, transactions. Text format throughout; the store converts.
#include <libpq-fe.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/Store.h"
#include "store/SqlDatabase.h"

namespace zubrel::server::pg {

struct ConnectionCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct ResultClearer {
    void operator()(PGresult* r) const { PQclear(r); }
};

// A failed statement or a lost connection; sqlState is PostgreSQL's error code ("23505").
class Error : public StoreError {
  public:
    Error(const std::string& what, std::string sqlState)
        : StoreError(what), sqlState_(std::move(sqlState)) {}
    const std::string& sqlState() const { return sqlState_; }

  private:
    std::string sqlState_;
};

// One bound parameter, in PostgreSQL's text form.
class Param {
  public:
    Param(std::int64_t v) : text_(std::to_string(v)) {}
    Param(int v) : text_(std::to_string(v)) {}
    Param(std::string_view v) : text_(v) {}
    Param(const std::string& v) : text_(v) {}
    Param(const char* v) : text_(v) {}
    static Param null() {
        Param p("");
        p.null_ = true;
        return p;
    }
    const char* value() const { return null_ ? nullptr : text_.c_str(); }

  private:
    std::string text_;
    bool null_ = false;
};

class Result {
  public:
    explicit Result(PGresult* r) : result_(r) {}
    int rows() const { return PQntuples(result_.get()); }
    bool empty() const { return rows() == 0; }
    bool isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column); }
    std::int64_t integer(int row, int column) const;
    std::string text(int row, int column) const { return std::string(view(row, column)); }
    std::string_view view(int row, int column) const {
        return {PQgetvalue(result_.get(), row, column),
                static_cast<std::size_t>(PQgetlength(result_.get(), row, column))};
    }
    std::string status() const { return PQcmdStatus(result_.get()); }
    PGresult* raw() const { return result_.get(); }
    // Rows an INSERT, UPDATE or DELETE touched.
    std::int64_t changed() const;

  private:
    std::unique_ptr<PGresult, ResultClearer> result_;
};

// How long a connection may take to open and a statement to run, in seconds; a dead peer
// is noticed by keep-alives within about the same time.
struct Limits {
    int connectSeconds = 5;
    int statementSeconds = 10;
};

// One connection with its prepared statements. Not shared between threads.
class Connection {
  public:
    // url: "postgresql://…" as libpq reads it; its own parameters win over our defaults.
    // writer: a name of the process's own, seen by the database as zubrel.writer.
    Connection(const std::string& url, Limits limits = {}, const std::string& writer = "");

    // Prepared once per connection on first use, then executed with the parameters bound.
    Result run(const std::string& sql, std::initializer_list<Param> params = {}) {
        return run(sql, params.begin(), params.size());
    }
    Result run(const std::string& sql, const std::vector<Param>& params) {
        return run(sql, params.data(), params.size());
    }
    // Statements without parameters (migrations, transaction control), several at once.
    Result execute(const std::string& sql);
    // Statements sent together and answered together, in one round trip (a statement new
    // to the connection is prepared first). Throws the first failure; those after it were
    // not run.
    struct Batched {
        const std::string& sql;
        std::vector<Param> params;
    };
    std::vector<Result> pipeline(const std::vector<Batched>& statements);
    // False once the connection is lost, including a loss noticed only now (the database
    // closed it while it was idle).
    bool healthy();

  private:
    Result run(const std::string& sql, const Param* params, std::size_t count);
    const std::string& preparedName(const std::string& sql);
    std::chrono::steady_clock::time_point answerDeadline() const;
    void giveUp();
    Result check(PGresult* result, const std::string& sql);
    bool waitReady(std::chrono::steady_clock::time_point deadline);
    Result receive(const std::string& sql);

    Limits limits_;
    std::unique_ptr<PGconn, ConnectionCloser> conn_;
    std::unordered_map<std::string, std::string> prepared_;  // SQL text -> statement name
};

// Rolls back unless committed. isolation: "" (read committed) or e.g. "REPEATABLE READ".
class Transaction {
  public:
    explicit Transaction(Connection& connection, const char* mode = "");
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

  private:
    Connection& connection_;
    bool done_ = false;
};

// The shared store's face of a connection: "?N" becomes "$N", and rows are read in turn.
class Face final : public sql::Database {
  public:
    explicit Face(Connection& connection) : connection_(connection) {}
    sql::Dialect dialect() const override { return sql::Dialect::Postgres; }
    sql::Prepared prepare(std::string_view sql) override;
    void begin(sql::Access access) override;
    void commit() override;
    void rollback() noexcept override;

  private:
    Connection& connection_;
    std::unique_ptr<Transaction> transaction_;
};

// Whether a database string names PostgreSQL rather than a SQLite file.
inline bool isUrl(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

}  // namespace zubrel::server::pg

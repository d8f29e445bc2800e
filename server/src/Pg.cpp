#include "Pg.h"

#include <charconv>
#include <vector>

namespace zubrel::server::pg {
namespace {

std::string trimmed(const char* message) {
    std::string s = message ? message : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s.empty() ? "database error" : s;
}

// Notices ("relation already exists, skipping") are no news for the operator.
void ignoreNotice(void*, const char*) {}

}  // namespace

std::int64_t Result::integer(int row, int column) const {
    std::string_view v = view(row, column);
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size())
        throw StoreError("not a whole number in the database: " + std::string(v));
    return out;
}

std::int64_t Result::changed() const {
    const char* tuples = PQcmdTuples(result_.get());
    return tuples && *tuples ? std::stoll(tuples) : 0;
}

Connection::Connection(const std::string& url, Limits limits) {
    const std::string connect = std::to_string(limits.connectSeconds);
    const std::string options =
        "-c statement_timeout=" + std::to_string(limits.statementSeconds * 1000) +
        " -c idle_in_transaction_session_timeout=" + std::to_string(limits.statementSeconds * 3000);
    const std::string userTimeout = std::to_string(limits.statementSeconds * 1000);
    // Ours first: what the URL says is read after them and wins.
    const char* keys[] = {"connect_timeout",  "keepalives",
                          "keepalives_idle",  "keepalives_interval",
                          "keepalives_count", "tcp_user_timeout",
                          "options",          "application_name",
                          "dbname",           nullptr};
    const char* values[] = {
        connect.c_str(), "1",         "10",   "3", "3", userTimeout.c_str(), options.c_str(),
        "zubrel-server", url.c_str(), nullptr};
    conn_.reset(PQconnectdbParams(keys, values, 1));
    if (!conn_) throw Error("out of memory for a database connection", "");
    if (PQstatus(conn_.get()) != CONNECTION_OK)
        throw Error("cannot connect to the database: " + trimmed(PQerrorMessage(conn_.get())),
                    "08006");
    PQsetNoticeProcessor(conn_.get(), &ignoreNotice, nullptr);
}

Result Connection::check(PGresult* raw, const std::string& sql) {
    Result result(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = raw ? trimmed(PQresultErrorMessage(raw)) : "";
    if (message == "database error") message = trimmed(PQerrorMessage(conn_.get()));
    std::string first = sql.substr(0, sql.find_first_of("\n("));
    throw Error(message + " (" + first + ")",
                state ? state : (PQstatus(conn_.get()) == CONNECTION_OK ? "" : "08006"));
}

Result Connection::run(const std::string& sql, std::initializer_list<Param> params) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        std::string name = "z" + std::to_string(prepared_.size());
        check(PQprepare(conn_.get(), name.c_str(), sql.c_str(), 0, nullptr), sql);
        it = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const Param& p : params) values.push_back(p.text().c_str());
    return check(PQexecPrepared(conn_.get(), it->second.c_str(), static_cast<int>(values.size()),
                                values.data(), nullptr, nullptr, 0),
                 sql);
}

Result Connection::execute(const std::string& sql) {
    return check(PQexec(conn_.get(), sql.c_str()), sql);
}

bool Connection::healthy() {
    if (PQstatus(conn_.get()) != CONNECTION_OK) return false;
    // Reads what the database sent meanwhile without waiting: a closed socket shows here.
    if (PQconsumeInput(conn_.get()) == 0) return false;
    return PQstatus(conn_.get()) == CONNECTION_OK &&
           PQtransactionStatus(conn_.get()) == PQTRANS_IDLE;
}

Transaction::Transaction(Connection& connection, const char* mode) : connection_(connection) {
    connection_.execute(*mode ? std::string("BEGIN ISOLATION LEVEL ") + mode : "BEGIN");
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        connection_.execute("ROLLBACK");
    } catch (const StoreError&) {
        // A lost connection has rolled back on its own.
    }
}

void Transaction::commit() {
    Result result = connection_.execute("COMMIT");
    done_ = true;
    // A transaction that failed earlier answers COMMIT with a rollback.
    if (result.status() != "COMMIT") throw Error("the transaction was rolled back", "40000");
}

}  // namespace zubrel::server::pg

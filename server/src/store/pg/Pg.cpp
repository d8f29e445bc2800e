/*
 * Runs SQL through libpq's non-blocking calls, so that a silent database costs a bounded wait and
 * not a hung thread. A statement is prepared on first use and sent; receive gathers its answer,
 * waiting in waitReady up to a deadline, and check turns a failure into an Error with its
 * SQLSTATE. The pipeline does this for several statements in one round trip. When the answer stays
 * out or a pipeline breaks off, the connection is dropped and later calls on it throw 08003.
 * Transaction and Face build on a Connection they only refer to, which must outlive them.
 */
#include "store/pg/Pg.h"

#include <optional>

#include <poll.h>

#include <cerrno>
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

// The whole value must be a number that fits: "12" gives 12, while "12a" throws, and so does a
// NULL, which libpq hands over as an empty string.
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
    // PQcmdTuples gives an empty string for a command that counts no rows, such as BEGIN, and
    // std::stoll would throw on it.
    return tuples && *tuples ? std::stoll(tuples) : 0;
}

Connection::Connection(const std::string& url, Limits limits, const std::string& writer)
    : limits_(limits) {
    const std::string connect = std::to_string(limits.connectSeconds);
    // Both settings are in milliseconds: with the default of 10 s a statement is stopped after
    // 10000, and a transaction left idle is ended after 30000.
    const std::string options =
        "-c statement_timeout=" + std::to_string(limits.statementSeconds * 1000) +
        " -c idle_in_transaction_session_timeout=" +
        std::to_string(limits.statementSeconds * 3000) +
        (writer.empty() ? "" : " -c zubrel.writer=" + writer);
    // In milliseconds too, while connect_timeout is in seconds.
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
    // The 1 lets libpq expand the URL given as dbname into its parameters. An entry placed after
    // dbname would override the URL, so dbname stays last.
    conn_.reset(PQconnectdbParams(keys, values, 1));
    if (!conn_) throw Error("out of memory for a database connection", "");
    // PgStore's writeChecked takes states that start with 08 as a database that is away, and does
    // not try again.
    if (PQstatus(conn_.get()) != CONNECTION_OK)
        throw Error("cannot connect to the database: " + trimmed(PQerrorMessage(conn_.get())),
                    "08006");
    PQsetNoticeProcessor(conn_.get(), &ignoreNotice, nullptr);
    // Sent and awaited without blocking, so that every answer has its deadline (receive).
    if (PQsetnonblocking(conn_.get(), 1) != 0)
        throw Error("cannot set the database connection non-blocking", "08000");
}

// Takes ownership of raw, and returns it if the statement succeeded. A null raw counts as a
// failure. Without a state from the server, the error carries 08006 if the connection is lost,
// else an empty state.
Result Connection::check(PGresult* raw, const std::string& sql) {
    Result result(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    std::string message = raw ? trimmed(PQresultErrorMessage(raw)) : "";
    if (message == "database error" && conn_) message = trimmed(PQerrorMessage(conn_.get()));
    // Only the start of the statement is shown: "INSERT INTO games (id) ..." is cut before the
    // parenthesis.
    std::string first = sql.substr(0, sql.find_first_of("\n("));
    throw Error(message + " (" + first + ")",
                state ? state : (conn_ && PQstatus(conn_.get()) == CONNECTION_OK ? "" : "08006"));
}

// Names are z0, z1 and so on. An entry is added only after the server accepted the statement,
// since receive throws otherwise. The returned reference stays valid while others are added,
// because unordered_map does not move its elements; pipeline relies on this.
const std::string& Connection::preparedName(const std::string& sql) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        std::string name = "z" + std::to_string(prepared_.size());
        if (!PQsendPrepare(conn_.get(), name.c_str(), sql.c_str(), 0, nullptr)) check(nullptr, sql);
        receive(sql);
        it = prepared_.emplace(sql, std::move(name)).first;
    }
    return it->second;
}

Result Connection::run(const std::string& sql, const Param* params, std::size_t count) {
    if (!conn_) throw Error("the database connection was closed", "08003");
    const std::string& name = preparedName(sql);
    std::vector<const char*> values;
    values.reserve(count);
    // The pointers lead into params, which must live until the send; a null pointer is sent as SQL
    // NULL.
    for (std::size_t i = 0; i < count; ++i) values.push_back(params[i].value());
    if (!PQsendQueryPrepared(conn_.get(), name.c_str(), static_cast<int>(values.size()),
                             values.data(), nullptr, nullptr, 0))
        check(nullptr, sql);
    return receive(sql);
}

std::vector<Result> Connection::pipeline(const std::vector<Batched>& statements) {
    if (!conn_) throw Error("the database connection was closed", "08003");
    std::vector<const std::string*> names;
    // All are prepared before pipeline mode begins, because receive awaits each answer at once. A
    // statement that cannot be prepared thus throws before any of the batch is sent.
    for (const Batched& s : statements) names.push_back(&preparedName(s.sql));
    PGconn* c = conn_.get();
    if (!PQenterPipelineMode(c)) check(nullptr, statements.front().sql);
    for (std::size_t i = 0; i < statements.size(); ++i) {
        std::vector<const char*> values;
        for (const Param& p : statements[i].params) values.push_back(p.value());
        if (!PQsendQueryPrepared(c, names[i]->c_str(), static_cast<int>(values.size()),
                                 values.data(), nullptr, nullptr, 0)) {
            giveUp();  // half sent: the connection is not used again
            throw Error("cannot send to the database", "08006");
        }
    }
    // The sync ends the batch: after a failure the server skips everything up to it.
    if (!PQpipelineSync(c)) {
        giveUp();
        throw Error("cannot send to the database", "08006");
    }
    // One deadline covers the whole batch, not each statement.
    const auto deadline = answerDeadline();
    std::vector<Result> results;
    std::optional<std::size_t> failed;
    // Each statement's result, then a null; the sync's own result ends them.
    for (std::size_t i = 0; i <= statements.size();) {
        if (!waitReady(deadline)) {
            giveUp();
            throw Error("the database did not answer within " +
                            std::to_string(limits_.statementSeconds + 2) + " s",
                        "57014");
        }
        PGresult* r = PQgetResult(c);
        if (!r) {
            // By its null, statement i must have given its result. Two statements answer result,
            // null, result, null, sync, with i at 0, 0, 1, 1, 2; a null in place of the sync means
            // that the connection broke.
            if (i == statements.size() || results.size() == i) {
                giveUp();
                throw Error("the database broke off its answer", "08006");
            }
            ++i;
            continue;
        }
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        // Later statements come back as aborted and would hide the cause, so the first failure is
        // kept.
        if (!failed && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) failed = i;
        results.emplace_back(r);
    }
    // Left before a failure is thrown, so that the caller can still send a ROLLBACK on this
    // connection.
    PQexitPipelineMode(c);
    if (results.size() != statements.size()) {
        giveUp();
        throw Error("the database answered a pipeline with other results", "08006");
    }
    if (failed) {
        // Rethrown as run would: the failing statement's error and state.
        Result& r = results[*failed];
        const char* state = PQresultErrorField(r.raw(), PG_DIAG_SQLSTATE);
        const std::string& sql = statements[*failed].sql;
        throw Error(trimmed(PQresultErrorMessage(r.raw())) + " (" +
                        sql.substr(0, sql.find_first_of("\n(")) + ")",
                    state ? state : "");
    }
    return results;
}

std::chrono::steady_clock::time_point Connection::answerDeadline() const {
    // A little beyond the database's own statement_timeout, which normally answers first.
    return std::chrono::steady_clock::now() + std::chrono::seconds(limits_.statementSeconds + 2);
}

// The database went silent (a frozen machine, a socket left open) or the exchange broke off
// halfway: this connection is given up and the next request opens another.
void Connection::giveUp() {
    // The names in prepared_ died with the connection; run and pipeline throw before they would
    // look one up.
    conn_.reset();
}

Result Connection::execute(const std::string& sql) {
    if (!conn_) throw Error("the database connection was closed", "08003");
    if (!PQsendQuery(conn_.get(), sql.c_str())) check(nullptr, sql);
    return receive(sql);
}

// True sends the caller on to PQgetResult, for an answer or an error; false means that the
// deadline passed first.
bool Connection::waitReady(std::chrono::steady_clock::time_point deadline) {
    PGconn* c = conn_.get();
    for (;;) {
        const int flushed = PQflush(c);  // 1: more to send
        if (flushed < 0 || (flushed == 0 && !PQisBusy(c))) return true;
        // Worked out anew each round, so that data trickling in does not extend the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        // Input is watched even while sending: a server blocked on its own output might not take
        // the rest of ours.
        pollfd p{PQsocket(c), static_cast<short>(POLLIN | (flushed ? POLLOUT : 0)), 0};
        // An interrupted poll leaves revents at 0, so nothing is read and the loop goes round.
        if (poll(&p, 1, static_cast<int>(left)) < 0 && errno != EINTR) return true;
        // A failed read leaves the error for PQgetResult to tell.
        if ((p.revents & (POLLIN | POLLERR | POLLHUP)) && PQconsumeInput(c) == 0) return true;
    }
}

// Reads up to the null that ends the answer, since libpq takes no new command before it.
Result Connection::receive(const std::string& sql) {
    const auto deadline = answerDeadline();
    std::unique_ptr<PGresult, ResultClearer> kept;
    for (;;) {
        if (!waitReady(deadline)) {
            giveUp();
            throw Error("the database did not answer within " +
                            std::to_string(limits_.statementSeconds + 2) + " s",
                        "57014");
        }
        PGresult* r = PQgetResult(conn_.get());
        if (!r) break;
        // Of several statements the first failure is the answer, else the last result.
        const ExecStatusType status = kept ? PQresultStatus(kept.get()) : PGRES_COMMAND_OK;
        // With nothing kept yet the status counts as a success, so the first result is taken.
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            kept.reset(r);
        else
            PQclear(r);
    }
    return check(kept.release(), sql);
}

// Also false inside a transaction, open or failed, so a Lease drops such a connection instead of
// passing it on.
bool Connection::healthy() {
    if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK) return false;
    // Reads what the database sent meanwhile without waiting: a closed socket shows here.
    if (PQconsumeInput(conn_.get()) == 0) return false;
    return PQstatus(conn_.get()) == CONNECTION_OK &&
           PQtransactionStatus(conn_.get()) == PQTRANS_IDLE;
}

Transaction::Transaction(Connection& connection, const char* mode) : connection_(connection) {
    // An empty mode leaves the isolation level to the database's default.
    connection_.execute(*mode ? std::string("BEGIN ISOLATION LEVEL ") + mode : "BEGIN");
}

Transaction::~Transaction() {
    if (done_) return;
    // A destructor is noexcept, so an Error leaving it would end the process.
    try {
        connection_.execute("ROLLBACK");
    } catch (const StoreError&) {
        // A lost connection has rolled back on its own.
    }
}

void Transaction::commit() {
    Result result = connection_.execute("COMMIT");
    // Set only once COMMIT is answered: if execute throws, the destructor still tries a ROLLBACK.
    done_ = true;
    // A transaction that failed earlier answers COMMIT with a rollback.
    if (result.status() != "COMMIT") throw Error("the transaction was rolled back", "40000");
}

namespace {

// Runs at the first step, with every parameter bound by then.
class FaceStatement final : public sql::Statement {
  public:
    FaceStatement(Connection& connection, std::string_view sql)
        : connection_(connection), sql_(sql::dollarParameters(sql)) {}
    // The first call runs the statement and stands on row 0, each later one moves a row on within
    // the result already in memory. Values may be read only after a step that returned true.
    bool step() override {
        if (!result_)
            result_.emplace(connection_.run(sql_, params_));
        else
            ++row_;
        return row_ < result_->rows();
    }
    std::int64_t integer(int column) const override { return result_->integer(row_, column); }
    std::string_view view(int column) const override { return result_->view(row_, column); }
    std::int64_t changed() const override { return result_ ? result_->changed() : 0; }

  private:
    void bindInteger(int index, std::int64_t value) override { at(index) = Param(value); }
    void bindText(int index, std::string_view value) override { at(index) = Param(value); }
    Param& at(int index) {
        // Indexes count from 1. Binding 3 first makes three parameters, with 1 and 2 NULL until
        // they are bound.
        if (params_.size() < static_cast<std::size_t>(index)) params_.resize(index, Param::null());
        return params_[index - 1];
    }
    Connection& connection_;
    std::string sql_;
    std::vector<Param> params_;
    std::optional<Result> result_;
    int row_ = 0;
};

}  // namespace

sql::Prepared Face::prepare(std::string_view sql) {
    // Nothing is sent yet; an error in the SQL shows at the first step.
    return sql::Prepared(std::in_place_type<FaceStatement>, connection_, sql);
}

void Face::begin(sql::Access access) {
    // Anything but Write reads from one snapshot, so that several queries agree with each other.
    transaction_ = std::make_unique<Transaction>(
        connection_, access == sql::Access::Write ? "" : "REPEATABLE READ READ ONLY");
}

void Face::commit() {
    // Moved out first, so that transaction_ is empty even if COMMIT throws. A begin must have come
    // before.
    auto transaction = std::move(transaction_);
    transaction->commit();
}

void Face::rollback() noexcept {
    // Without an open transaction this does nothing, so it may follow a failed commit.
    transaction_.reset();  // its destructor rolls back
}

}  // namespace zubrel::server::pg

#pragma once
// The little the shared store needs of a database: statements with numbered parameters
// (written ?1, ?2, … whatever the database), their rows, and transactions. SQLite and
// PostgreSQL each answer it over their own connection (sqlite::Face, pg::Face).
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace zubrel::server::sql {

enum class Dialect { Sqlite, Postgres };

// A prepared statement in use: bind, then step through its rows.
class Statement {
  public:
    virtual ~Statement() = default;
    Statement& bind(int index, std::int64_t value) {
        bindInteger(index, value);
        return *this;
    }
    Statement& bind(int index, std::string_view value) {
        bindText(index, value);
        return *this;
    }
    // True while a row is available; throws StoreError on failure.
    virtual bool step() = 0;
    void run() {
        while (step()) {
        }
    }
    virtual std::int64_t integer(int column) const = 0;
    // Valid until the next step.
    virtual std::string_view view(int column) const = 0;
    std::string text(int column) const { return std::string(view(column)); }
    // Rows its INSERT, UPDATE or DELETE touched, once run.
    virtual std::int64_t changed() const = 0;

  protected:
    virtual void bindInteger(int index, std::int64_t value) = 0;
    virtual void bindText(int index, std::string_view value) = 0;
};

// An object of a class derived from Base, kept in place (no allocation: the lists read and
// free a hundred rows, and an allocation beside them makes the heap shrink and grow each
// time). Neither copied nor moved: returned only as it is made.
template <class Base, std::size_t Size>
class InPlace {
  public:
    template <class T, class... Args>
    explicit InPlace(std::in_place_type_t<T>, Args&&... args) {
        static_assert(sizeof(T) <= Size && alignof(T) <= alignof(std::max_align_t));
        base_ = ::new (static_cast<void*>(buffer_)) T(std::forward<Args>(args)...);
    }
    InPlace(const InPlace&) = delete;
    InPlace& operator=(const InPlace&) = delete;
    ~InPlace() { base_->~Base(); }
    Base* operator->() const { return base_; }
    Base& operator*() const { return *base_; }

  private:
    alignas(std::max_align_t) std::byte buffer_[Size];
    Base* base_;
};

using Prepared = InPlace<Statement, 128>;

// Write: takes the database's write lock (SQLite) or a plain transaction (PostgreSQL).
// Snapshot: every read inside sees one state of the database.
enum class Access { Write, Snapshot };

class Database {
  public:
    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;
    bool postgres() const { return dialect() == Dialect::Postgres; }
    virtual Prepared prepare(std::string_view sql) = 0;
    virtual void begin(Access access) = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
};

// Rolls back unless committed.
class Transaction {
  public:
    Transaction(Database& db, Access access) : db_(db) { db_.begin(access); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        if (!done_) db_.rollback();
    }
    void commit() {
        db_.commit();
        done_ = true;
    }

  private:
    Database& db_;
    bool done_ = false;
};

// "?N" as PostgreSQL writes it, "$N"; the statements hold no literal question marks.
std::string dollarParameters(std::string_view sql);

}  // namespace zubrel::server::sql

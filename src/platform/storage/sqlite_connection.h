#pragma once
// A SQLite connection with prepared statements and transactions whose failures throw an
// exception of the owner's choosing, naming the file. Every value goes in as a bound
// parameter, never as part of the SQL text.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tw {

/// Lifetime: owns the connection until destroyed; main thread only.
class SqliteConnection {
 public:
  /// Throws through `fail` (which must not return) with "what: sqlite's message".
  using Fail = std::function<void(const std::string& message)>;

  /// Opens (creating) `file` in WAL mode with foreign keys on, creating its folder too.
  SqliteConnection(const std::filesystem::path& file, Fail fail);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  [[noreturn]] void Raise(std::string_view what) const;
  void Exec(const char* sql, std::string_view what);
  std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(conn_); }
  int Changes() const { return sqlite3_changes(conn_); }
  sqlite3* get() const { return conn_; }

  /// A prepared statement, finalised at scope end.
  class Stmt {
   public:
    Stmt(const SqliteConnection& db, const char* sql);
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& Bind(int i, std::string_view text);
    Stmt& Bind(int i, std::int64_t v);
    Stmt& BindNull(int i);
    /// True while there is a row.
    bool Step();
    /// Makes the statement ready to bind and run again.
    void Reset() { sqlite3_reset(s_); }
    std::int64_t Int(int column) const { return sqlite3_column_int64(s_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(s_, column) == SQLITE_NULL; }
    std::string Text(int column) const;
    sqlite3_stmt* get() const { return s_; }

   private:
    const SqliteConnection& db_;
    sqlite3_stmt* s_ = nullptr;
  };

  /// Commits at Commit(); rolls back if the scope ends first, so a failed write loses
  /// nothing that was there before it.
  class Transaction {
   public:
    explicit Transaction(SqliteConnection& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE", "begin"); }
    ~Transaction();
    void Commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    SqliteConnection& db_;
    bool done_ = false;
  };

 private:
  std::filesystem::path file_;
  Fail fail_;
  sqlite3* conn_ = nullptr;
};

}  // namespace tw

/*
 * Opens one SQLite file and runs SQL on it, sending failed opens, prepares, binds, steps and Exec
 * calls through Raise, which adds the file path and SQLite's own message and hands them to the
 * owner's fail function. Stmt and Transaction hold a reference to the connection, so it must
 * outlive both.
 */
#include "platform/storage/sqlite_connection.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

#include "platform/storage/sqlite_text.h"

namespace tw {
namespace fs = std::filesystem;

namespace {
constexpr int kBusyTimeoutMs = 5000;
}

SqliteConnection::SqliteConnection(const fs::path& file, Fail fail) : file_(file), fail_(std::move(fail)) {
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  if (ec) fail_(fmt::format("{}: cannot create the folder: {}", file_.string(), ec.message()));
  // A constructor that throws runs no destructor, so the handle is closed here on the way out.
  try {
    // SQLite usually sets the handle even when opening fails, which lets Raise read the message
    // before the catch block closes it.
    if (sqlite3_open_v2(file_.c_str(), &conn_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      Raise("open");
    sqlite3_busy_timeout(conn_, kBusyTimeoutMs);
    Exec("PRAGMA journal_mode=WAL", "journal mode");
    // SQLite keeps this setting per connection, not in the file, so it is needed at each open.
    Exec("PRAGMA foreign_keys=ON", "foreign keys");
  } catch (...) {
    sqlite3_close_v2(conn_);
    conn_ = nullptr;
    throw;
  }
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(conn_); }

void SqliteConnection::Raise(std::string_view what) const {
  fail_(fmt::format("{}: {}: {}", file_.string(), what, conn_ ? sqlite3_errmsg(conn_) : "out of memory"));
  // The owner's fail must throw; should it not, nothing may go on with a broken store.
  std::abort();
}

void SqliteConnection::Exec(const char* sql, std::string_view what) {
  if (sqlite3_exec(conn_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Raise(what);
}

SqliteConnection::Stmt::Stmt(const SqliteConnection& db, const char* sql) : db_(db) {
  if (sqlite3_prepare_v2(db.conn_, sql, -1, &s_, nullptr) != SQLITE_OK) db.Raise("prepare");
}

SqliteConnection::Stmt& SqliteConnection::Stmt::Bind(int i, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
  // Parameter indexes start at 1, while the column indexes of Int and Text start at 0.
  if (sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    db_.Raise("bind");
  return *this;
}

SqliteConnection::Stmt& SqliteConnection::Stmt::Bind(int i, std::int64_t v) {
  if (sqlite3_bind_int64(s_, i, v) != SQLITE_OK) db_.Raise("bind");
  return *this;
}

SqliteConnection::Stmt& SqliteConnection::Stmt::BindNull(int i) {
  if (sqlite3_bind_null(s_, i) != SQLITE_OK) db_.Raise("bind");
  return *this;
}

bool SqliteConnection::Stmt::Step() {
  const int rc = sqlite3_step(s_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) db_.Raise("step");
  return false;
}

std::string SqliteConnection::Stmt::Text(int column) const { return ColumnText(s_, column); }

SqliteConnection::Transaction::~Transaction() {
  // Calls SQLite directly and ignores the result, because Exec would throw out of a destructor
  // that may already be running during unwinding.
  if (!done_) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteConnection::Transaction::Commit() {
  db_.Exec("COMMIT", "commit");
  // Reached only when COMMIT succeeded; if Exec throws, the flag stays false and the destructor
  // rolls back.
  done_ = true;
}

}  // namespace tw

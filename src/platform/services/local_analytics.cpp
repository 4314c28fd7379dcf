#include "platform/services/local_analytics.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/storage/sqlite_text.h"
#include "platform/storage/wal_syncer.h"

namespace tw {
namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " logged_at TEXT NOT NULL,"
    " sent INTEGER NOT NULL DEFAULT 0"
    ") STRICT;"
    "CREATE TABLE IF NOT EXISTS event_parameters ("
    " event_id INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE,"
    " position INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'text')),"
    " PRIMARY KEY (event_id, position)"
    ") STRICT;"
    "CREATE TABLE IF NOT EXISTS user_properties ("
    " name TEXT PRIMARY KEY NOT NULL,"
    " value TEXT NOT NULL,"
    " set_at TEXT NOT NULL,"
    " sent INTEGER NOT NULL DEFAULT 0"
    ") STRICT;";

}  // namespace

// One connection and the statements it runs; every value goes in as a bound parameter.
struct LocalAnalytics::Db {
  sqlite3* conn = nullptr;
  fs::path file;

  ~Db() { sqlite3_close_v2(conn); }

  [[noreturn]] void Fail(std::string_view what) const {
    throw AnalyticsError(fmt::format("analytics queue {}: {}: {}", file.string(), what,
                                     conn ? sqlite3_errmsg(conn) : "out of memory"));
  }
  void Exec(const char* sql, std::string_view what) {
    if (sqlite3_exec(conn, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(what);
  }

  // A prepared statement finalised at scope end.
  class Stmt {
   public:
    Stmt(Db& db, const char* sql) : db_(db) {
      if (sqlite3_prepare_v2(db.conn, sql, -1, &s_, nullptr) != SQLITE_OK) db.Fail("prepare");
    }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& Bind(int i, std::string_view text) {
      if (sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_.Fail("bind");
      return *this;
    }
    Stmt& Bind(int i, std::int64_t v) {
      if (sqlite3_bind_int64(s_, i, v) != SQLITE_OK) db_.Fail("bind");
      return *this;
    }
    /// True while there is a row.
    bool Step() {
      const int rc = sqlite3_step(s_);
      if (rc == SQLITE_ROW) return true;
      if (rc != SQLITE_DONE) db_.Fail("step");
      return false;
    }
    sqlite3_stmt* get() const { return s_; }

   private:
    Db& db_;
    sqlite3_stmt* s_ = nullptr;
  };

  // Commits at Commit(); rolls back if the scope ends first (a failed write loses nothing
  // that was queued before it). Inside a batch it is a savepoint of the batch's transaction,
  // so a failed event takes none of the batch's others with it.
  class Transaction {
   public:
    explicit Transaction(Db& db) : db_(db), nested_(!sqlite3_get_autocommit(db.conn)) {
      db_.Exec(nested_ ? "SAVEPOINT event" : "BEGIN IMMEDIATE", "begin");
    }
    ~Transaction() {
      if (!done_)
        sqlite3_exec(db_.conn, nested_ ? "ROLLBACK TO event; RELEASE event" : "ROLLBACK", nullptr, nullptr,
                     nullptr);
    }
    void Commit() {
      db_.Exec(nested_ ? "RELEASE event" : "COMMIT", "commit");
      done_ = true;
    }

   private:
    Db& db_;
    bool nested_;
    bool done_ = false;
  };
};

LocalAnalytics::LocalAnalytics(const fs::path& dataDir, LocalAnalyticsOptions options)
    : path_(dataDir / kFileName), db_(std::make_unique<Db>()), options_(options) {
  db_->file = path_;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) throw AnalyticsError(fmt::format("analytics queue {}: cannot create the folder: {}", path_.string(), ec.message()));
  if (sqlite3_open_v2(path_.c_str(), &db_->conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    db_->Fail("open");
  sqlite3_busy_timeout(db_->conn, kBusyTimeoutMs);
  db_->Exec("PRAGMA journal_mode=WAL", "journal mode");
  // A commit here only writes the log; the syncer's thread brings it to the disk, so logging
  // an event never waits for the disk inside a frame.
  db_->Exec("PRAGMA synchronous=NORMAL", "synchronous");
  sqlite3_wal_autocheckpoint(db_->conn, 0);
  db_->Exec("PRAGMA foreign_keys=ON", "foreign keys");
  db_->Exec(kSchema, "schema");
  try {
    syncer_ = std::make_unique<WalSyncer>(path_);
  } catch (const std::runtime_error& e) {
    throw AnalyticsError(fmt::format("analytics queue {}", e.what()));
  }
  syncer_->Committed();
}

// The syncer goes first: what was queued reaches the disk before the connection closes.
LocalAnalytics::~LocalAnalytics() { syncer_.reset(); }

void LocalAnalytics::Committed() {
  if (batchDepth_ == 0) syncer_->Committed();
}

void LocalAnalytics::WaitUntilDurable() {
  if (const auto failure = syncer_->WaitUntilDurable()) throw AnalyticsError("analytics queue " + *failure);
}

void LocalAnalytics::LogEvent(std::string_view name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }

void LocalAnalytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  LogEvent(name, std::vector<AnalyticsParameter>{{std::string(parameter), std::string(value)}});
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  if (name.empty()) throw AnalyticsError("an analytics event needs a name");
  Db::Transaction tx(*db_);
  {
    Db::Stmt insert(*db_, "INSERT INTO events (name, logged_at) VALUES (?1, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))");
    insert.Bind(1, name).Step();
  }
  const std::int64_t id = sqlite3_last_insert_rowid(db_->conn);
  Db::Stmt param(*db_, "INSERT INTO event_parameters (event_id, position, name, value) VALUES (?1, ?2, ?3, ?4)");
  std::int64_t position = 0;
  for (const AnalyticsParameter& p : parameters) {
    param.Bind(1, id).Bind(2, position++).Bind(3, p.name);
    std::visit([&](const auto& v) { param.Bind(4, v); }, p.value);
    param.Step();
    sqlite3_reset(param.get());
  }
  tx.Commit();
  Committed();
  if (listener_.onEvent)
    Tell([this, name = std::string(name), parameters] { listener_.onEvent(name, parameters); });
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  if (name.empty()) throw AnalyticsError("a user property needs a name");
  Db::Stmt upsert(*db_,
                  "INSERT INTO user_properties (name, value, set_at, sent)"
                  " VALUES (?1, ?2, strftime('%Y-%m-%dT%H:%M:%fZ', 'now'), 0)"
                  " ON CONFLICT (name) DO UPDATE SET value = excluded.value, set_at = excluded.set_at, sent = 0");
  upsert.Bind(1, name).Bind(2, value).Step();
  Committed();
  if (listener_.onUserProperty)
    Tell([this, name = std::string(name), value = std::string(value)] { listener_.onUserProperty(name, value); });
}

void LocalAnalytics::Tell(std::function<void()> call) {
  if (batchDepth_ > 0) told_.push_back(std::move(call));
  else call();
}

void LocalAnalytics::BeginBatch() {
  if (batchDepth_ == 0) db_->Exec("BEGIN IMMEDIATE", "begin a batch");
  ++batchDepth_;
}

void LocalAnalytics::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<std::function<void()>> told = std::move(told_);
  told_.clear();
  // SQLite rolls the whole transaction back itself after some failures (a full disk, an I/O
  // error): what the batch held before is gone, and that must be said, not told as stored.
  if (sqlite3_get_autocommit(db_->conn))
    throw AnalyticsError(fmt::format("analytics queue {}: a batch was rolled back after a failed write", path_.string()));
  if (sqlite3_exec(db_->conn, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string why = sqlite3_errmsg(db_->conn);
    sqlite3_exec(db_->conn, "ROLLBACK", nullptr, nullptr, nullptr);
    throw AnalyticsError(fmt::format("analytics queue {}: cannot commit a batch: {}", path_.string(), why));
  }
  syncer_->Committed();
  for (const auto& call : told) call();
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  pending_.push_back(std::move(done));
}

void LocalAnalytics::DeliverCompletions() {
  // The disk refusing what was queued is said in the log; the rows stay queued, and the next
  // commit tries again.
  if (const auto failure = syncer_->TakeFailure()) log::Error("analytics queue {}", *failure);
  // Only the requests made before this turn: a completion that asks again waits a frame.
  for (std::size_t n = pending_.size(); n > 0 && !pending_.empty(); --n) {
    auto done = std::move(pending_.front());
    pending_.pop_front();
    DependencyStatus status = DependencyStatus::UnavailableUpdating;
    if (++checks_ > options_.checksBeforeAvailable) {
      // The queue must be readable and sound, or nothing logged would ever reach anyone.
      Db::Stmt check(*db_, "PRAGMA quick_check");
      status = check.Step() && ColumnText(check.get(), 0) == "ok" ? DependencyStatus::Available
                                                                  : DependencyStatus::UnavailableInvalid;
    }
    if (done) done(status);
  }
}

std::vector<LocalAnalytics::QueuedEvent> LocalAnalytics::Events(bool includeSent) const {
  std::vector<QueuedEvent> out;
  Db::Stmt rows(*db_, "SELECT id, name, sent FROM events WHERE sent = 0 OR ?1 ORDER BY id");
  rows.Bind(1, std::int64_t{includeSent});
  while (rows.Step())
    out.push_back({sqlite3_column_int64(rows.get(), 0), ColumnText(rows.get(), 1), {}, sqlite3_column_int(rows.get(), 2) != 0});
  Db::Stmt params(*db_, "SELECT name, value FROM event_parameters WHERE event_id = ?1 ORDER BY position");
  for (QueuedEvent& e : out) {
    params.Bind(1, e.id);
    while (params.Step()) {
      AnalyticsParameter p{ColumnText(params.get(), 0), std::string()};
      if (sqlite3_column_type(params.get(), 1) == SQLITE_INTEGER) p.value = std::int64_t{sqlite3_column_int64(params.get(), 1)};
      else p.value = ColumnText(params.get(), 1);
      e.parameters.push_back(std::move(p));
    }
    sqlite3_reset(params.get());
  }
  return out;
}

std::map<std::string, LocalAnalytics::UserProperty> LocalAnalytics::UserProperties() const {
  std::map<std::string, UserProperty> out;
  Db::Stmt rows(*db_, "SELECT name, value, sent FROM user_properties");
  while (rows.Step())
    out[ColumnText(rows.get(), 0)] = {ColumnText(rows.get(), 1), sqlite3_column_int(rows.get(), 2) != 0};
  return out;
}

int LocalAnalytics::Flush(const Transport& transport) {
  int sent = 0;
  if (transport.sendEvent) {
    Db::Stmt mark(*db_, "UPDATE events SET sent = 1 WHERE id = ?1");
    for (const QueuedEvent& e : Events()) {
      transport.sendEvent(e);
      mark.Bind(1, e.id).Step();
      sqlite3_reset(mark.get());
      ++sent;
    }
  }
  if (transport.sendUserProperty) {
    // Marked sent only if nobody changed the value meanwhile.
    Db::Stmt mark(*db_, "UPDATE user_properties SET sent = 1 WHERE name = ?1 AND value = ?2");
    for (const auto& [name, p] : UserProperties()) {
      if (p.sent) continue;
      transport.sendUserProperty(name, p.value);
      mark.Bind(1, name).Bind(2, p.value).Step();
      sqlite3_reset(mark.get());
      ++sent;
    }
  }
  if (sent > 0) Committed();
  return sent;
}

}  // namespace tw

#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "platform/log/log.h"
#include "platform/storage/sqlite_text.h"

namespace tw {
namespace fs = std::filesystem;

namespace {

// Another process (the prefs tool, a second game window) may hold the write lock briefly.
constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") STRICT, WITHOUT ROWID";

[[noreturn]] void Fail(const fs::path& file, std::string_view what, sqlite3* conn) {
  throw PrefsError(fmt::format("preferences store {}: {}: {}", file.string(), what,
                               conn ? sqlite3_errmsg(conn) : "out of memory"));
}

// Resets a prepared statement when the scope ends, whatever way it ends.
class InUse {
 public:
  explicit InUse(sqlite3_stmt* s) : s_(s) {}
  ~InUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Moves the damaged file and its log files to a name of their own; returns the new name.
// Nothing is ever deleted: the player's progress may still be recoverable by hand.
fs::path SetAside(const fs::path& file) {
  const std::string base = ".damaged-" + UtcStamp();
  fs::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, n == 1 ? base : fmt::format("{}-{}", base, n));
    if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) &&
        !Exists(WithSuffix(target, "-shm")))
      break;
  }
  // The log must move too: a stale one beside a fresh file would be replayed into it.
  for (const char* part : {"", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, part);
    if (*part && !Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, WithSuffix(target, part), ec);
    if (ec)
      throw PrefsError(fmt::format("preferences store {} is damaged and could not be moved to {}: {}",
                                   from.string(), WithSuffix(target, part).string(), ec.message()));
  }
  return target;
}

}  // namespace

struct PrefsStore::Db {
  fs::path file;
  sqlite3* conn = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* keys = nullptr;

  explicit Db(fs::path f) : file(std::move(f)) {}
  ~Db() {
    for (sqlite3_stmt* s : {get, upsert, remove, removeAll, keys}) sqlite3_finalize(s);
    sqlite3_close_v2(conn);
  }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  [[noreturn]] void Fail(std::string_view what) const { tw::Fail(file, what, conn); }

  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(conn, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
      Fail(fmt::format("cannot prepare '{}'", sql));
    return s;
  }

  void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) Fail("a key or value is too long");
    // A null pointer would bind SQL NULL; an empty text must stay an empty text.
    const char* data = text.data() ? text.data() : "";
    if (sqlite3_bind_text(s, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      Fail("cannot bind a key or value");
  }

  // Runs one pragma and returns the text of its first row (empty when it has none).
  // Sets `damaged` instead of throwing when SQLite says the file is no sound database.
  std::string Pragma(const char* sql, std::string* damaged) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(conn, sql, -1, &s, nullptr);
    std::string first;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        first = ColumnText(s, 0);
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {}
      }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
      if (damaged && IsDamageCode(rc)) {
        *damaged = sqlite3_errmsg(conn);
        return {};
      }
      Fail(fmt::format("'{}' failed", sql));
    }
    return first;
  }

  // Opens and checks the file. Returns false with `damaged` set when the file must be set
  // aside; throws PrefsError for every other failure.
  bool Open(std::string& damaged) {
    const int rc = sqlite3_open_v2(file.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    if (rc != SQLITE_OK) Fail("cannot open");
    sqlite3_extended_result_codes(conn, 1);
    sqlite3_busy_timeout(conn, kBusyTimeoutMs);
    // Until the file has passed its check, closing must not fold the log into it or delete
    // the log: both belong to a store that may have to be set aside whole.
    sqlite3_db_config(conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite quietly falls back to read-only; every later write would then fail.
    if (sqlite3_db_readonly(conn, "main") == 1)
      throw PrefsError(fmt::format("preferences store {} is read-only", file.string()));

    const std::string check = Pragma("PRAGMA quick_check", &damaged);
    if (!damaged.empty()) return false;
    if (check != "ok") {
      damaged = check;
      return false;
    }
    const std::string mode = Pragma("PRAGMA journal_mode=WAL", nullptr);
    if (mode != "wal")
      throw PrefsError(fmt::format("preferences store {}: cannot switch to WAL mode (got '{}')",
                                   file.string(), mode));
    sqlite3_db_config(conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Pragma("PRAGMA synchronous=FULL", nullptr);
    if (sqlite3_exec(conn, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
      Fail("cannot create the table");

    get = Prepare("SELECT value FROM prefs WHERE key = ?1");
    upsert = Prepare(
        "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
        " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    remove = Prepare("DELETE FROM prefs WHERE key = ?1");
    removeAll = Prepare("DELETE FROM prefs RETURNING key");
    keys = Prepare("SELECT key FROM prefs ORDER BY key");
    return true;
  }

  // Runs `upsert` with the value already bound at ?2.
  void Write(std::string_view key) {
    BindText(upsert, 1, key);
    if (sqlite3_step(upsert) != SQLITE_DONE) Fail("cannot write");
  }

  bool Exec(const char* sql) { return sqlite3_exec(conn, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // SQLite rolls a transaction back by itself on some failures (a full disk, an I/O error);
  // a batch's later writes would then commit one by one, outside the batch.
  void CheckBatchOpen(const PrefsStore& store) const {
    if (store.inBatch() && sqlite3_get_autocommit(conn)) Fail("the batch was rolled back after a failed write");
  }
};

fs::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are to be ignored, so a stray setting cannot move progress around.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "trickywits";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "trickywits";
  throw PrefsError("cannot find a folder for progress: neither XDG_DATA_HOME nor HOME is set "
                   "(use --data-dir DIR)");
}

fs::path ResolveDataDir(const std::string& chosen) {
  return chosen.empty() ? DefaultDataDir() : fs::path(chosen);
}

PrefsStore::PrefsStore(const fs::path& dataDir) {
  if (dataDir.empty()) throw PrefsError("preferences store: no data folder given");
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec || !fs::is_directory(dataDir, ec))
    throw PrefsError(fmt::format("cannot use {} as the data folder: {}", dataDir.string(),
                                 ec ? ec.message() : "not a directory"));
  path_ = dataDir / kFileName;
  const auto status = fs::status(path_, ec);
  if (fs::exists(status) && !fs::is_regular_file(status))
    throw PrefsError(fmt::format("preferences store {} is not a regular file", path_.string()));

  for (int attempt = 0; attempt < 2; ++attempt) {
    auto db = std::make_unique<Db>(path_);
    std::string damaged;
    if (db->Open(damaged)) {
      db_ = std::move(db);
      return;
    }
    if (attempt == 1) break;
    db.reset();  // close before moving the file
    const fs::path aside = SetAside(path_);
    log::Warn("preferences store {} is damaged ({}); moved it to {} and started a fresh store",
              path_.string(), damaged, aside.string());
  }
  throw PrefsError(fmt::format("preferences store {}: a fresh store fails its own check",
                               path_.string()));
}

PrefsStore::~PrefsStore() = default;

std::optional<PrefsValue> PrefsStore::Find(std::string_view key) const {
  sqlite3_stmt* s = db_->get;
  InUse use(s);
  db_->BindText(s, 1, key);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) db_->Fail("cannot read");
  if (sqlite3_column_type(s, 0) == SQLITE_INTEGER)
    return PrefsValue(static_cast<std::int64_t>(sqlite3_column_int64(s, 0)));
  return PrefsValue(ColumnText(s, 0));
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
  auto v = Find(key);
  const std::int64_t* i = v ? std::get_if<std::int64_t>(&*v) : nullptr;
  // Only a file edited by hand can hold a wider integer; it is no int of ours.
  return i && *i >= INT_MIN && *i <= INT_MAX ? static_cast<int>(*i) : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto v = Find(key);
  std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s ? std::move(*s) : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key).has_value(); }

std::vector<std::string> PrefsStore::Keys() const {
  sqlite3_stmt* s = db_->keys;
  InUse use(s);
  std::vector<std::string> out;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.push_back(ColumnText(s, 0));
  if (rc != SQLITE_DONE) db_->Fail("cannot list the keys");
  return out;
}

void PrefsStore::SetInt(std::string_view key, int value) {
  // Each write waits for the disk; setting a key to what it holds already changes nothing.
  if (Find(key) == PrefsValue(std::int64_t{value})) return;
  db_->CheckBatchOpen(*this);
  {
    InUse use(db_->upsert);
    sqlite3_bind_int(db_->upsert, 2, value);
    db_->Write(key);
  }
  Notify(key);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  const auto held = Find(key);
  if (const std::string* text = held ? std::get_if<std::string>(&*held) : nullptr; text && *text == value) return;
  db_->CheckBatchOpen(*this);
  {
    InUse use(db_->upsert);
    db_->BindText(db_->upsert, 2, value);
    db_->Write(key);
  }
  Notify(key);
}

bool PrefsStore::DeleteKey(std::string_view key) {
  db_->CheckBatchOpen(*this);
  {
    InUse use(db_->remove);
    db_->BindText(db_->remove, 1, key);
    if (sqlite3_step(db_->remove) != SQLITE_DONE) db_->Fail("cannot delete");
    if (sqlite3_changes(db_->conn) == 0) return false;
  }
  Notify(key);
  return true;
}

void PrefsStore::DeleteAll() {
  db_->CheckBatchOpen(*this);
  std::vector<std::string> removed;
  {
    sqlite3_stmt* s = db_->removeAll;
    InUse use(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) removed.push_back(ColumnText(s, 0));
    if (rc != SQLITE_DONE) db_->Fail("cannot delete all keys");
  }
  for (const std::string& key : removed) Notify(key);
}

void PrefsStore::Save() {
  // A checkpoint cannot fold in a transaction still open; the batch's commit runs it.
  if (inBatch()) {
    saveAfterBatch_ = true;
    return;
  }
  Checkpoint();
}

void PrefsStore::Checkpoint() {
  const int rc =
      sqlite3_wal_checkpoint_v2(db_->conn, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Busy means another connection is reading; the log keeps every write safe meanwhile.
  if (rc == SQLITE_BUSY) {
    log::Debug("preferences store {}: checkpoint postponed, the store is in use", path_.string());
    return;
  }
  if (rc != SQLITE_OK) db_->Fail("cannot checkpoint");
}

int PrefsStore::AddWriteListener(WriteListener listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void PrefsStore::RemoveWriteListener(int id) {
  std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

PrefsStore::Batch::Batch(PrefsStore& store) : store_(store) {
  if (store_.batchDepth_ == 0) {
    // Immediate: the write lock is taken now (waiting out another writer), so a read of the
    // batch can never fail to turn into a write later.
    if (!store_.db_->Exec("BEGIN IMMEDIATE")) store_.db_->Fail("cannot begin a batch");
    store_.batchBroken_ = false;
    store_.saveAfterBatch_ = false;
    store_.batchTold_.clear();
  }
  ++store_.batchDepth_;
}

PrefsStore::Batch::~Batch() {
  if (ended_) return;
  if (std::uncaught_exceptions() == 0)
    log::Error("preferences store {}: a batch ended without a commit; its writes are rolled back",
               store_.path_.string());
  store_.EndBatch(false);
}

void PrefsStore::Batch::Commit() {
  if (ended_) return;
  ended_ = true;
  store_.EndBatch(true);
}

void PrefsStore::EndBatch(bool commit) {
  if (--batchDepth_ > 0) {
    if (!commit) batchBroken_ = true;
    return;
  }
  std::vector<std::function<void()>> told = std::move(batchTold_);
  batchTold_.clear();
  const bool save = saveAfterBatch_;
  saveAfterBatch_ = false;
  const bool inTransaction = !sqlite3_get_autocommit(db_->conn);
  if (!commit || batchBroken_ || !inTransaction) {
    if (inTransaction) db_->Exec("ROLLBACK");
    if (commit && batchBroken_) throw PrefsError(fmt::format("preferences store {}: a batch inside this one failed; none of their writes were kept", path_.string()));
    if (commit) db_->Fail("the batch was rolled back after a failed write");
    return;
  }
  if (!db_->Exec("COMMIT")) {
    // A commit that fails leaves the transaction open; nothing of it may stay half there.
    const std::string why = sqlite3_errmsg(db_->conn);
    db_->Exec("ROLLBACK");
    throw PrefsError(fmt::format("preferences store {}: cannot commit a batch: {}", path_.string(), why));
  }
  for (const auto& tell : told) tell();
  if (save) Checkpoint();
}

void PrefsStore::AfterCommit(std::function<void()> then) {
  if (inBatch()) batchTold_.push_back(std::move(then));
  else then();
}

void PrefsStore::Notify(std::string_view key) {
  if (inBatch()) {
    batchTold_.push_back([this, key = std::string(key)] { Notify(key); });
    return;
  }
  // A copy, so that a listener may add or remove listeners.
  const auto listeners = listeners_;
  for (const auto& [id, fn] : listeners) fn(key);
}

}  // namespace tw

/*
 * Maps channels, planned reminders, the permission and the displayed ids onto four SQLite tables.
 * The constructor opens the file and creates the tables; after that each method prepares its own
 * statement, binds values and steps it, so no query state is carried between calls. Reminder text
 * is bound as a parameter, never joined into SQL. Reads of planned rows share one column list and
 * one row reader, which must change together.
 */
#include "platform/notifications/notification_store.h"

#include <chrono>

#include <fmt/format.h>

#include "platform/os/clock.h"

#include "platform/storage/sqlite_connection.h"

namespace tw {
namespace fs = std::filesystem;

namespace {

// Times are stored as local wall-clock text, as the player reads them; the reminder is due
// at that hour wherever the machine is, as a phone's local notification would be.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS channels ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " name TEXT NOT NULL,"
    " description TEXT NOT NULL"
    ") STRICT;"
    "CREATE TABLE IF NOT EXISTS planned ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " deliver_at TEXT NOT NULL,"
    " title TEXT NOT NULL,"
    " body TEXT NOT NULL,"
    " channel TEXT NOT NULL,"
    " small_icon TEXT NOT NULL,"
    " large_icon TEXT NOT NULL,"
    " badge INTEGER,"
    " reschedule INTEGER NOT NULL"
    ") STRICT;"
    "CREATE TABLE IF NOT EXISTS displayed (desktop_id INTEGER PRIMARY KEY NOT NULL) STRICT;"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT;";

// With no row under this key, allowed() gives false.
constexpr const char* kAllowedKey = "allowed";

// Unreadable text throws with the file's name, so one bad row makes the whole Planned() call fail
// rather than drop a reminder silently.
std::chrono::local_seconds ParseStoredTime(const std::string& text, const fs::path& file) {
  const auto t = ParseLocalTime(text);
  if (!t) throw NotificationError(fmt::format("{}: a planned reminder has no readable time: '{}'", file.string(), text));
  return std::chrono::floor<std::chrono::seconds>(*t);
}

}  // namespace

std::string FormatDeliveryTime(std::chrono::local_seconds time) { return FormatLocalTime(time); }

// A nested type of its own lets the header hold the connection by forward declaration, without
// including the SQLite wrapper.
struct NotificationStore::Db : SqliteConnection {
  using SqliteConnection::SqliteConnection;
};

// path_ is declared before db_, so it is already set when the connection opens with it.
NotificationStore::NotificationStore(const fs::path& dataDir)
    : path_(dataDir / kFileName),
      db_(std::make_unique<Db>(path_, [](const std::string& message) {
        throw NotificationError("reminder store " + message);
      })) {
  // IF NOT EXISTS makes this harmless on a file that already has its tables; it also means an
  // edited column list here would not alter an existing table.
  db_->Exec(kSchema, "schema");
}

// Defined here, where Db is complete, because unique_ptr needs the full type to delete it.
NotificationStore::~NotificationStore() = default;

void NotificationStore::PutChannel(const NotificationChannel& channel) {
  SqliteConnection::Stmt put(*db_, "INSERT OR REPLACE INTO channels (id, name, description) VALUES (?1, ?2, ?3)");
  put.Bind(1, channel.id).Bind(2, channel.name).Bind(3, channel.description).Step();
}

std::vector<NotificationChannel> NotificationStore::Channels() const {
  std::vector<NotificationChannel> out;
  SqliteConnection::Stmt rows(*db_, "SELECT id, name, description FROM channels ORDER BY id");
  while (rows.Step()) out.push_back({rows.Text(0), rows.Text(1), rows.Text(2)});
  return out;
}

std::int64_t NotificationStore::Add(const Notification& n) {
  SqliteConnection::Stmt add(*db_,
                             "INSERT INTO planned (deliver_at, title, body, channel, small_icon, large_icon, badge, reschedule)"
                             " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  // Parameters are bound by number, so their order here is free, but each number must match its
  // place in the column list: 7 is the badge, 8 the reschedule flag.
  add.Bind(1, FormatDeliveryTime(n.deliveryTime)).Bind(2, n.title).Bind(3, n.body).Bind(4, n.group);
  add.Bind(5, n.smallIcon).Bind(6, n.largeIcon).Bind(8, std::int64_t{n.reschedule});
  if (n.badgeNumber) add.Bind(7, std::int64_t{*n.badgeNumber});
  else add.BindNull(7);
  add.Step();
  // Read before any other insert on this connection, which would change the answer.
  return db_->LastInsertId();
}

namespace {
// ReadPlanned reads these columns by position, 0 for id up to 8 for reschedule; a column added in
// the middle shifts the ones after it.
constexpr const char* kPlannedColumns =
    "SELECT id, deliver_at, title, body, channel, small_icon, large_icon, badge, reschedule FROM planned";

PlannedNotification ReadPlanned(const SqliteConnection::Stmt& row, const fs::path& file) {
  PlannedNotification p;
  p.id = row.Int(0);
  Notification& n = p.notification;
  n.deliveryTime = ParseStoredTime(row.Text(1), file);
  n.title = row.Text(2);
  n.body = row.Text(3);
  n.group = row.Text(4);
  n.smallIcon = row.Text(5);
  n.largeIcon = row.Text(6);
  // NULL means no badge was given, which stays distinct from a badge of 0.
  if (!row.IsNull(7)) n.badgeNumber = static_cast<int>(row.Int(7));
  n.reschedule = row.Int(8) != 0;
  return p;
}
}  // namespace

std::optional<PlannedNotification> NotificationStore::Find(std::int64_t id) const {
  SqliteConnection::Stmt row(*db_, (std::string(kPlannedColumns) + " WHERE id = ?1").c_str());
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  return ReadPlanned(row, path_);
}

bool NotificationStore::Remove(std::int64_t id) {
  SqliteConnection::Stmt del(*db_, "DELETE FROM planned WHERE id = ?1");
  del.Bind(1, id).Step();
  // The delete itself tells whether the id existed: one row changed, or none.
  return db_->Changes() > 0;
}

int NotificationStore::RemoveAll() {
  SqliteConnection::Stmt del(*db_, "DELETE FROM planned");
  del.Step();
  return db_->Changes();
}

std::vector<PlannedNotification> NotificationStore::Planned() const {
  std::vector<PlannedNotification> out;
  // Sorting the text sorts by time, since the format is fixed-width with the largest unit first:
  // "2026-12-23T09:00:00" comes before "2026-12-23T12:00:00". The id settles ties.
  SqliteConnection::Stmt rows(*db_, (std::string(kPlannedColumns) + " ORDER BY deliver_at, id").c_str());
  while (rows.Step()) out.push_back(ReadPlanned(rows, path_));
  return out;
}

bool NotificationStore::allowed() const {
  SqliteConnection::Stmt row(*db_, "SELECT value FROM settings WHERE key = ?1");
  row.Bind(1, kAllowedKey);
  return row.Step() && row.Int(0) != 0;
}

void NotificationStore::SetAllowed(bool allowed) {
  SqliteConnection::Stmt put(*db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
  put.Bind(1, kAllowedKey).Bind(2, std::int64_t{allowed}).Step();
}

void NotificationStore::AddDisplayed(std::uint32_t desktopId) {
  // An id recorded twice keeps its single row instead of failing on the primary key.
  SqliteConnection::Stmt put(*db_, "INSERT OR IGNORE INTO displayed (desktop_id) VALUES (?1)");
  put.Bind(1, std::int64_t{desktopId}).Step();
}

std::vector<std::uint32_t> NotificationStore::Displayed() const {
  std::vector<std::uint32_t> out;
  SqliteConnection::Stmt rows(*db_, "SELECT desktop_id FROM displayed ORDER BY desktop_id");
  while (rows.Step()) out.push_back(static_cast<std::uint32_t>(rows.Int(0)));
  return out;
}

void NotificationStore::ClearDisplayed() { db_->Exec("DELETE FROM displayed", "clear displayed"); }

}  // namespace tw

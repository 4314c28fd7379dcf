#include "platform/notifications/desktop_notifications.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

namespace tw {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kSystemdName = "org.freedesktop.systemd1";
constexpr const char* kDefaultAction = "default";
constexpr int kCallTimeoutMs = 10000;

// A libdbus error that frees itself.
struct Error {
  DBusError e;
  Error() { dbus_error_init(&e); }
  ~Error() { dbus_error_free(&e); }
  bool set() const { return dbus_error_is_set(&e); }
  std::string text() const { return set() ? fmt::format("{}: {}", e.name, e.message) : "no reply"; }
};

struct Message {
  DBusMessage* m = nullptr;
  explicit Message(DBusMessage* message) : m(message) {}
  ~Message() {
    if (m) dbus_message_unref(m);
  }
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;
};

// Where libdbus would look, without its last resort: with neither, it would start a bus
// daemon of its own for the display, which a game has no business doing.
bool SessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  return runtime && *runtime && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

DBusConnection* ConnectSession(std::string* why) {
  if (!SessionBusNamed()) {
    if (why) *why = "no user session bus";
    return nullptr;
  }
  Error err;
  DBusConnection* c = dbus_bus_get_private(DBUS_BUS_SESSION, &err.e);
  if (!c) {
    if (why) *why = "no user session bus (" + err.text() + ")";
    return nullptr;
  }
  // A lost bus must not end the game: libdbus would exit the process by default.
  dbus_connection_set_exit_on_disconnect(c, FALSE);
  return c;
}

void Disconnect(DBusConnection* c) {
  if (!c) return;
  dbus_connection_close(c);
  dbus_connection_unref(c);
}

// libdbus aborts the process on a string that is not UTF-8, so each is checked first.
const char* Utf8(const std::string& s, const char* what) {
  Error err;
  if (!dbus_validate_utf8(s.c_str(), &err.e) || s.find('\0') != std::string::npos)
    throw NotificationError(fmt::format("reminders: the {} is not UTF-8 text", what));
  return s.c_str();
}

void AppendString(DBusMessageIter* it, const char* s) {
  if (!dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &s)) throw NotificationError("reminders: out of memory");
}

void AppendStringHint(DBusMessageIter* hints, const char* key, const char* value) {
  DBusMessageIter entry, variant;
  dbus_message_iter_open_container(hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  AppendString(&entry, key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_STRING_AS_STRING, &variant);
  AppendString(&variant, value);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(hints, &entry);
}

}  // namespace

struct DesktopNotifications::Bus {
  DBusConnection* conn = nullptr;
  ~Bus() { Disconnect(conn); }

  // Sends `m` and waits for its reply; throws with the bus's error.
  Message Call(DBusMessage* m, std::string_view what) {
    Message call(m);
    if (!m) throw NotificationError("reminders: out of memory");
    Error err;
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(conn, m, kCallTimeoutMs, &err.e);
    if (!reply) throw NotificationError(fmt::format("reminders: {} failed: {}", what, err.text()));
    return Message(reply);
  }
};

DesktopNotifications::DesktopNotifications() : bus_(std::make_unique<Bus>()) {
  std::string why;
  bus_->conn = ConnectSession(&why);
  if (!bus_->conn) throw NotificationError("reminders: " + why);
}

DesktopNotifications::~DesktopNotifications() = default;

std::uint32_t DesktopNotifications::Show(const Notification& n, const std::string& appName,
                                         const std::string& actionLabel) {
  DBusMessage* m = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
  Message guard(m);
  if (!m) throw NotificationError("reminders: out of memory");
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(m, &args);
  AppendString(&args, Utf8(appName, "application name"));
  const dbus_uint32_t replaces = 0;
  dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
  AppendString(&args, Utf8(n.smallIcon, "icon"));
  AppendString(&args, Utf8(n.title, "title"));
  AppendString(&args, Utf8(n.body, "text"));
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions);
  AppendString(&actions, kDefaultAction);
  AppendString(&actions, Utf8(actionLabel, "button label"));
  dbus_message_iter_close_container(&args, &actions);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
  if (!n.largeIcon.empty()) AppendStringHint(&hints, "image-path", Utf8(n.largeIcon, "picture"));
  dbus_message_iter_close_container(&args, &hints);
  const dbus_int32_t expire = -1;  // as long as the desktop keeps its own
  dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);

  // The answer's signals are asked for before the reminder shows, so none can be missed.
  Error err;
  dbus_bus_add_match(bus_->conn, "type='signal',interface='org.freedesktop.Notifications'", &err.e);
  if (err.set()) throw NotificationError("reminders: cannot listen to the desktop's answers: " + err.text());

  guard.m = nullptr;  // Call owns it now
  Message reply = bus_->Call(m, "showing a reminder");
  dbus_uint32_t id = 0;
  Error replyErr;
  if (!dbus_message_get_args(reply.m, &replyErr.e, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID))
    throw NotificationError("reminders: the desktop answered a reminder oddly: " + replyErr.text());
  return id;
}

DesktopNotifications::Answer DesktopNotifications::WaitForAnswer(std::uint32_t id, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    // The answer may have come in with the reply to Show, so what is queued is read first.
    while (DBusMessage* raw = dbus_connection_pop_message(bus_->conn)) {
      Message m(raw);
      dbus_uint32_t which = 0, reason = 0;
      const char* key = nullptr;
      if (dbus_message_is_signal(raw, kInterface, "ActionInvoked") &&
          dbus_message_get_args(raw, nullptr, DBUS_TYPE_UINT32, &which, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID) &&
          which == id)
        return Answer::Action;
      if (dbus_message_is_signal(raw, kInterface, "NotificationClosed") &&
          dbus_message_get_args(raw, nullptr, DBUS_TYPE_UINT32, &which, DBUS_TYPE_UINT32, &reason, DBUS_TYPE_INVALID) &&
          which == id)
        return Answer::Closed;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Answer::NoAnswer;
    if (!dbus_connection_read_write(bus_->conn, static_cast<int>(std::min<long long>(left.count(), 60000))))
      return Answer::NoAnswer;  // the bus went away
  }
}

void DesktopNotifications::Close(std::uint32_t id) {
  DBusMessage* m = dbus_message_new_method_call(kService, kPath, kInterface, "CloseNotification");
  if (!m) throw NotificationError("reminders: out of memory");
  const dbus_uint32_t which = id;
  dbus_message_append_args(m, DBUS_TYPE_UINT32, &which, DBUS_TYPE_INVALID);
  bus_->Call(m, "taking a reminder off the screen");
}

bool DesktopNotifications::SessionHasSystemd(std::string* why) {
  DBusConnection* c = ConnectSession(why);
  if (!c) return false;
  Error err;
  const bool owned = dbus_bus_name_has_owner(c, kSystemdName, &err.e);
  Disconnect(c);
  if (!owned && why) *why = err.set() ? "the session bus did not answer (" + err.text() + ")" : "no systemd user manager on the session bus";
  return owned;
}

void CloseDesktopNotifications(const std::vector<std::uint32_t>& ids) {
  DesktopNotifications desktop;
  for (std::uint32_t id : ids) {
    try {
      desktop.Close(id);
    } catch (const NotificationError&) {
      // The desktop forgets what the player dismissed or what a restart of it dropped;
      // there is nothing left to clear then.
    }
  }
}

}  // namespace tw

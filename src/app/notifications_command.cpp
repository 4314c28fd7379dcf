#include "app/notifications_command.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>

#include "game_core/data_key.h"
#include "platform/os/date_time.h"
#include "localisation/country_code.h"
#include "localisation/csv_loader.h"
#include "platform/content/content_path.h"
#include "platform/notifications/delivery_choice.h"
#include "platform/notifications/desktop_notifications.h"
#include "platform/notifications/notification_center.h"
#include "platform/os/app_identity.h"
#include "platform/os/process.h"
#include "platform/prefs/prefs_store.h"

namespace tw::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: trickywits notifications [--data-dir DIR] allow | deny | list | cancel-all\n";
constexpr const char* kNotifyUsage = "usage: trickywits notify [--data-dir DIR] ID\n";
// How long a shown reminder's process waits for the player's press before it leaves the
// reminder to the desktop alone.
constexpr std::chrono::hours kAnswerWait{1};
constexpr const char* kActionLabelKey = "reminder_action";

struct Words {
  std::string dataDir;
  std::vector<std::string> rest;
  /// Set when the command is over before it starts: 0 after --help, 2 for a wrong option.
  std::optional<int> done;
};

// Options come before the verb; after it every word is the command's own.
Words Split(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const char* usage,
            const char* name) {
  Words w;
  std::size_t i = 0;
  for (; i < args.size() && args[i].starts_with("-"); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << usage;
      w.done = 0;
      return w;
    }
    if (args[i] != "--data-dir" || i + 1 >= args.size()) {
      err << "trickywits " << name << ": "
          << (args[i] == "--data-dir" ? "--data-dir needs a folder" : "unknown option '" + args[i] + "'") << "\n"
          << usage;
      w.done = 2;
      return w;
    }
    w.dataDir = args[++i];
  }
  w.rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
  return w;
}

// A reminder's text on one line of the list: line breaks and tabs shown, not obeyed.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

// The press-to-play label in the player's language, read from the store the game keeps.
std::string ActionLabel(const fs::path& dataDir) {
  std::string label = "Play";
  try {
    PrefsStore prefs(dataDir);
    const auto code = CountryCodeFromNumber(prefs.GetInt(DataKey::CurrentLanguage, 0));
    CSVLoader table;
    table.LoadCSV(ContentRoot() / "localization.csv");
    const TextMap texts = table.GetDictionaryValues(CountryCodeName(code.value_or(CountryCode::EN)));
    if (auto it = texts.find(kActionLabelKey); it != texts.end() && !it->second.empty()) label = it->second;
  } catch (const std::exception&) {
    // The reminder matters more than its button's language.
  }
  return label;
}

}  // namespace

int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Words words = Split(args, out, err, kUsage, "notifications");
  if (words.done) return *words.done;
  if (words.rest.size() != 1) {
    err << "trickywits notifications: " << (words.rest.empty() ? "no command given" : "too many words") << "\n"
        << kUsage;
    return 2;
  }
  const std::string& verb = words.rest[0];
  if (verb != "allow" && verb != "deny" && verb != "list" && verb != "cancel-all") {
    err << "trickywits notifications: unknown command '" << verb << "'\n" << kUsage;
    return 2;
  }
  try {
    const fs::path dataDir = ResolveDataDir(words.dataDir);
    NotificationCenter center(dataDir, ChooseNotificationDelivery({.headless = false, .program = {}, .dataDir = dataDir}));
    if (verb == "allow" || verb == "deny") {
      center.SetAllowed(verb == "allow", std::chrono::floor<std::chrono::seconds>(LocalNow()));
    } else if (verb == "cancel-all") {
      center.CancelAll();
    } else {
      out << "# reminders " << (center.allowed() ? "on" : "off") << ", delivery: " << center.delivery().name()
          << "\n";
      for (const PlannedNotification& p : center.Planned())
        out << p.id << '\t' << FormatDeliveryTime(p.notification.deliveryTime) << '\t' << p.notification.group << '\t'
            << OneLine(p.notification.body) << '\n';
    }
    // A timer that could not be made or stopped is this command's failure, not a quiet one.
    center.Settle();
  } catch (const std::exception& e) {
    err << "trickywits notifications: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

int RunNotifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Words words = Split(args, out, err, kNotifyUsage, "notify");
  if (words.done) return *words.done;
  std::int64_t id = 0;
  const std::string idText = words.rest.size() == 1 ? words.rest[0] : std::string();
  const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  if (idText.empty() || ec != std::errc{} || end != idText.data() + idText.size() || id <= 0) {
    err << "trickywits notify: expected one reminder id, a whole number above 0\n" << kNotifyUsage;
    return 2;
  }
  try {
    const fs::path dataDir = ResolveDataDir(words.dataDir);
    NotificationStore store(dataDir);
    const auto planned = store.Find(id);
    if (!planned) {
      err << "trickywits notify: no planned reminder " << id << " in " << store.path().string() << "\n";
      return 1;
    }
    // A timer that outlived a "no" (a store restored from a backup) shows nothing.
    if (!store.allowed()) return 0;
    DesktopNotifications desktop;
    const std::uint32_t shown = desktop.Show(planned->notification, kProductName, ActionLabel(dataDir));
    store.AddDisplayed(shown);
    if (desktop.WaitForAnswer(shown, kAnswerWait) == DesktopNotifications::Answer::Action) {
      std::string why;
      const std::vector<std::string> game = {OwnExecutable().string(), "--from-notification", "--data-dir",
                                             dataDir.string()};
      if (!StartDetachedProcess(game, &why)) {
        err << "trickywits notify: cannot start the game: " << why << "\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    err << "trickywits notify: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace tw::app

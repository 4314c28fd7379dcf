/*
 * Reads one prefs command and applies it to the stored preferences. Options, verb, argument count
 * and integer range are all checked before the store is opened, so a wrong command line ends with
 * 2 and leaves the store alone. Results go to `out` and complaints to `err`. A PrefsError from the
 * store ends the command with 1.
 */
#include "app/prefs_command.h"

#include <charconv>
#include <cstdint>
#include <ostream>
#include <variant>

#include "platform/prefs/prefs_store.h"

namespace tw::app {
namespace {

constexpr const char* kUsage =
    "usage: trickywits prefs [--data-dir DIR] list | get KEY | set KEY VALUE | delete KEY\n";

// Whatever is not an integer is read as a string; std::get would throw on a third kind, so a new
// one needs its own branch.
void PrintValue(std::ostream& out, const PrefsValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    out << *i;
  } else {
    out << std::get<std::string>(value);
  }
}

// Checks the shape only: an optional minus, then at least one digit. "-", "", "+5" and "1.5" count
// as text, while "007" counts as an integer and is stored as 7.
bool LooksLikeInteger(const std::string& s) {
  std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Returns the exit code so that a caller can complain and leave in one statement.
int Usage(std::ostream& err, const std::string& problem) {
  err << "trickywits prefs: " << problem << "\n" << kUsage;
  return 2;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dataDir;
  std::size_t i = 0;
  // Options come before the verb; after it every word is a key or a value, even "--x".
  for (; i < args.size() && args[i].starts_with("-"); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << kUsage;
      return 0;
    }
    if (args[i] != "--data-dir") return Usage(err, "unknown option '" + args[i] + "'");
    if (i + 1 >= args.size()) return Usage(err, "--data-dir needs a folder");
    dataDir = args[++i];
  }
  if (i >= args.size()) return Usage(err, "no command given");
  const std::string& verb = args[i];
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  // SIZE_MAX marks an unknown verb, a count no real argument list reaches.
  const std::size_t wanted = verb == "list" ? 0 : verb == "get" || verb == "delete" ? 1
                             : verb == "set"                                      ? 2
                                                                                  : SIZE_MAX;
  if (wanted == SIZE_MAX) return Usage(err, "unknown command '" + verb + "'");
  if (rest.size() != wanted)
    return Usage(err, verb + " takes " + std::to_string(wanted) +
                          (wanted == 1 ? " argument" : " arguments"));

  // An integer literal that does not fit is refused rather than quietly stored as text,
  // which the game would then read as a missing number.
  int number = 0;
  // The verb is tested first because only set is sure to have a second argument, thanks to the
  // count check above.
  const bool isInt = verb == "set" && LooksLikeInteger(rest[1]);
  if (isInt) {
    const std::string& v = rest[1];
    // Checking the error code is enough, as LooksLikeInteger has ruled out trailing characters;
    // 2147483648 has the right shape but fails here.
    if (std::from_chars(v.data(), v.data() + v.size(), number).ec != std::errc{})
      return Usage(err, "'" + v + "' is outside the integer range " + std::to_string(INT32_MIN) +
                            ".." + std::to_string(INT32_MAX));
  }

  // The store is opened inside the try, so a PrefsError on opening is reported like one from a
  // later step.
  try {
    PrefsStore store(ResolveDataDir(dataDir));
    if (verb == "list") {
      for (const std::string& key : store.Keys()) {
        auto value = store.Find(key);
        if (!value) continue;  // deleted by the game meanwhile
        out << key << '\t';
        PrintValue(out, *value);
        out << '\n';
      }
    } else if (verb == "get") {
      auto value = store.Find(rest[0]);
      if (!value) {
        err << "trickywits prefs: no key '" << rest[0] << "' in " << store.path().string() << "\n";
        return 1;
      }
      PrintValue(out, *value);
      out << '\n';
    } else if (verb == "set") {
      if (isInt) {
        store.SetInt(rest[0], number);
      } else {
        store.SetString(rest[0], rest[1]);
      }
    } else if (!store.DeleteKey(rest[0])) {
      // Only delete can get here, since unknown verbs were turned away above.
      err << "trickywits prefs: no key '" << rest[0] << "' in " << store.path().string() << "\n";
      return 1;
    }
  } catch (const PrefsError& e) {
    err << "trickywits prefs: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace tw::app

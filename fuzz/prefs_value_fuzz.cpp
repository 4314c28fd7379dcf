// Stored values on any bytes, through the real SQLite store: a text or an integer written
// comes back as it was, of the same kind; an integer too wide for the game (a hand-edited
// file) reads as the fallback; the support tool's set and get give back what was set; a
// stored date and time reads back only in the one form the game writes.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <algorithm>
#include <sstream>
#include <string>
#include <variant>

#include "app/prefs_command.h"
#include "platform/os/date_time.h"
#include "fuzz_support.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"

namespace {

using tw::fuzz::Require;

tw::PrefsStore& Store() {
  static tw::PrefsStore store(tw::fuzz::ScratchDir());
  return store;
}

// A second connection, as a person with the sqlite3 shell would edit the file.
sqlite3* HandEditor() {
  static sqlite3* db = [] {
    sqlite3* opened = nullptr;
    const std::string file = (tw::fuzz::ScratchDir() / tw::PrefsStore::kFileName).string();
    Require(sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK,
            "the store's file opens in a second connection");
    sqlite3_busy_timeout(opened, 5000);
    return opened;
  }();
  return db;
}

void HandWriteInteger(const std::string& key, std::int64_t value) {
  sqlite3_stmt* s = nullptr;
  Require(sqlite3_prepare_v2(HandEditor(), "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &s,
                             nullptr) == SQLITE_OK,
          "the hand edit prepares");
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 2, value);
  Require(sqlite3_step(s) == SQLITE_DONE, "the hand edit writes");
  sqlite3_finalize(s);
}

bool LooksLikeInteger(const std::string& s) {
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// What `prefs get` prints after `prefs set KEY VALUE`, or nothing when set refuses it.
std::optional<std::string> ThroughTheTool(const std::string& key, const std::string& value, int& setStatus) {
  const std::string dir = tw::fuzz::ScratchDir().string();
  std::ostringstream out, err;
  setStatus = tw::app::RunPrefsCommand({"--data-dir", dir, "set", key, value}, out, err);
  if (setStatus != 0) return std::nullopt;
  std::ostringstream got;
  Require(tw::app::RunPrefsCommand({"--data-dir", dir, "get", key}, got, err) == 0, "a key just set can be got");
  return got.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::log::SetEnabled(false);
  Store();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t how = data[0];
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t nul = rest.find('\0');
  const std::string key = nul == std::string::npos ? "k" : rest.substr(0, nul);
  const std::string value = nul == std::string::npos ? rest : rest.substr(nul + 1);
  tw::PrefsStore& store = Store();

  store.SetString(key, value);
  const auto text = store.Find(key);
  Require(text && std::holds_alternative<std::string>(*text) && std::get<std::string>(*text) == value,
          "a text comes back as the same text");
  Require(store.GetInt(key, 7) == 7, "a text is no number");

  if (value.size() >= 8) {
    std::int64_t wide;
    std::memcpy(&wide, value.data(), sizeof wide);
    HandWriteInteger(key, wide);
    const auto stored = store.Find(key);
    Require(stored && std::holds_alternative<std::int64_t>(*stored) && std::get<std::int64_t>(*stored) == wide,
            "a hand-written integer reads as that integer");
    const bool fits = wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max();
    Require(store.GetInt(key, 7) == (fits ? static_cast<int>(wide) : 7), "only an int-sized integer is an int");
    Require(store.GetString(key, "t") == "t", "an integer is no text");
    store.SetInt(key, static_cast<int>(wide));
    Require(store.GetInt(key, 7) == static_cast<int>(wide), "a set int reads back");
  }

  if (const auto when = tw::ParseDateTime(value))
    Require(tw::FormatDateTime(*when) == value, "a date and time reads only in the form the game writes");

  if (how & 1) {
    int status = 0;
    const auto got = ThroughTheTool(key, value, status);
    if (LooksLikeInteger(value)) {
      // Counted by hand rather than by the parser the tool uses: leading zeros do not widen.
      const bool negative = value[0] == '-';
      std::string digits = value.substr(negative ? 1 : 0);
      digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
      const long long number = digits.size() > 10 ? 0 : (negative ? -1 : 1) * (digits.empty() ? 0 : std::stoll(digits));
      const bool fits = digits.size() <= 10 && number >= std::numeric_limits<int>::min() &&
                        number <= std::numeric_limits<int>::max();
      Require(fits ? got == std::to_string(number) + "\n" : status == 2,
              "the tool stores an integer literal as that integer and refuses one too wide");
    } else {
      Require(got == value + "\n", "the tool stores any other value as that text");
    }
  }

  Require(store.DeleteKey(key) && !store.HasKey(key), "a deleted key is gone");
  return 0;
}

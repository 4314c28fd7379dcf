#pragma once
// The key-value preferences store: integer and text values by key, kept in SQLite.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw {

/// The store cannot be opened, read or written. Thrown rather than falling back to an
/// empty store, so a player never loses progress without being told.
class PrefsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// `$XDG_DATA_HOME/trickywits` when that is an absolute path, else `~/.local/share/trickywits`.
/// Throws PrefsError when neither is known (no HOME).
std::filesystem::path DefaultDataDir();
/// The folder chosen on the command line, or the default one when `chosen` is empty.
std::filesystem::path ResolveDataDir(const std::string& chosen);

/// A stored value: an integer or a text. The integer is wide because a file edited by hand
/// may hold any SQLite integer; GetInt reads only those that fit an int.
using PrefsValue = std::variant<std::int64_t, std::string>;

/// Lifetime: owns one SQLite connection to `<dataDir>/prefs.sqlite` from construction to
/// destruction. Main thread only. Every setter has committed durably (WAL, full sync) when it
/// returns, so a crash or a kill right after loses nothing that was set.
class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  /// Opens the store in `dataDir`, creating the folder and the file when missing.
  /// A file that is not a sound database is moved aside (never deleted) with a warning and a
  /// fresh store is started; any other failure to open throws PrefsError.
  explicit PrefsStore(const std::filesystem::path& dataDir);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// The stored integer, or `fallback` when the key is missing or holds a text.
  int GetInt(std::string_view key, int fallback = 0) const;
  /// The stored text, or `fallback` when the key is missing or holds an integer.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  /// The stored value of either kind, or nullopt when the key is missing.
  std::optional<PrefsValue> Find(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  /// Every key, sorted by byte value.
  std::vector<std::string> Keys() const;

  /// Setting a key to the value and kind it holds already writes nothing and tells no
  /// listener: a durable write costs a wait for the disk.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  /// Returns whether the key was there.
  bool DeleteKey(std::string_view key);
  void DeleteAll();
  /// Folds the write-ahead log into the main file. Safety needs nothing more than the
  /// setters; this is for pause and quit, so that the main file is complete on its own.
  void Save();

  /// Called with the key after each write that changed something has committed (DeleteAll
  /// reports every key it removed). Returns an id for RemoveWriteListener.
  using WriteListener = std::function<void(std::string_view key)>;
  int AddWriteListener(WriteListener listener);
  void RemoveWriteListener(int id);

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Db;
  void Notify(std::string_view key);

  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
  std::vector<std::pair<int, WriteListener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace tw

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
/// returns, so a crash or a kill right after loses nothing that was set; inside a Batch the
/// writes commit together when the batch commits.
class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  /// Several writes of one game moment as one transaction, so they cost one wait for the disk
  /// instead of one each, and a crash or power cut leaves all of them or none. Reads made
  /// during the batch see its writes. The writes are acknowledged (committed durably, write
  /// listeners told) only by Commit(), which throws PrefsError when the commit fails. A batch
  /// that ends without Commit() rolls its writes back: when an exception ends it, that is the
  /// point; otherwise a Commit() was forgotten, and the loss is logged as an error.
  /// A batch begun while another is open joins it: the outer one commits them all.
  class Batch {
   public:
    explicit Batch(PrefsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void Commit();

   private:
    PrefsStore& store_;
    bool ended_ = false;
  };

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
  /// Inside a batch it waits for the batch's commit.
  void Save();
  bool inBatch() const { return batchDepth_ > 0; }

  /// Called with the key after each write that changed something has committed (DeleteAll
  /// reports every key it removed). Returns an id for RemoveWriteListener.
  using WriteListener = std::function<void(std::string_view key)>;
  int AddWriteListener(WriteListener listener);
  void RemoveWriteListener(int id);
  /// Runs `then` once every write made so far has committed: at once outside a batch; inside
  /// one after its commit, in turn with the write listeners of the writes around it. Dropped
  /// when the batch rolls back. For news of a write that must not come before the write is safe.
  void AfterCommit(std::function<void()> then);

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Db;
  void Notify(std::string_view key);
  void EndBatch(bool commit);
  void Checkpoint();

  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
  std::vector<std::pair<int, WriteListener>> listeners_;
  int nextListenerId_ = 1;
  int batchDepth_ = 0;
  // An inner batch rolled back: the outer one can no longer commit what it was given.
  bool batchBroken_ = false;
  bool saveAfterBatch_ = false;
  // What the open batch has to tell once it has committed, in the order of its writes.
  std::vector<std::function<void()>> batchTold_;
};

}  // namespace tw

// 1,000 integer writes through the preferences store against the same writes in bare SQLite
// with the same durability (WAL, synchronous=FULL, one upsert prepared once, one transaction
// per write). The ratio is the store's own overhead.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWrites = 1000;

// The system temp folder, the same file system for both sides.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (fs::temp_directory_path() / "tw-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kWrites; ++i) keys.push_back("Key" + std::to_string(i));
  return keys;
}

class RawStore {
 public:
  explicit RawStore(const fs::path& dir) {
    Check(sqlite3_open((dir / "raw.sqlite").c_str(), &db_));
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
    Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID");
    Check(sqlite3_prepare_v2(db_,
                             "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                             " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                             -1, &upsert_, nullptr));
  }
  ~RawStore() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  // Autocommit: each step is its own durable transaction, as in the store.
  void SetInt(const std::string& key, int value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    if (sqlite3_step(upsert_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
  }
  void Exec(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

template <class Store>
double SecondsFor1000Writes(Store& store, const std::vector<std::string>& keys, int round) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kWrites; ++i) store.SetInt(keys[static_cast<std::size_t>(i)], i + round);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration runs both sides back to back, so that both see the same disk conditions;
// the iteration time is the store's, and the counters hold both and their ratio.
void BM_PrefsStoreVsRawSqlite1000SetInt(benchmark::State& state) {
  BenchDir dir;
  tw::PrefsStore store(dir.path());
  RawStore raw(dir.path());
  const auto keys = Keys();
  double storeTotal = 0, rawTotal = 0;
  int round = 0;
  for (auto _ : state) {
    const double s = SecondsFor1000Writes(store, keys, round);
    const double r = SecondsFor1000Writes(raw, keys, round);
    ++round;
    storeTotal += s;
    rawTotal += r;
    state.SetIterationTime(s);
  }
  state.counters["store_ms"] = benchmark::Counter(storeTotal * 1e3 / round);
  state.counters["raw_ms"] = benchmark::Counter(rawTotal * 1e3 / round);
  state.counters["ratio"] = benchmark::Counter(rawTotal > 0 ? storeTotal / rawTotal : 0);
}
BENCHMARK(BM_PrefsStoreVsRawSqlite1000SetInt)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

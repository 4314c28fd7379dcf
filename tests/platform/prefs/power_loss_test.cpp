// The preferences store across power cuts: at every point where a write, a truncate or a
// sync would reach the disk, the power goes, the disk keeps only what was synced (or a torn
// last write on top), and the store must open sound with every write it acknowledged, and with
// a batch's writes all there or none of them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/power_loss_vfs.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::PowerLossVfs;
using test::TempDir;
using State = std::map<std::string, PrefsValue>;

// One step of a session's writes: a value set or removed, a checkpoint, the game quit and
// started again (which checkpoints on close and reopens the log), or a batch begun or
// committed (the steps between are acknowledged only by its commit).
struct Op {
  enum class Kind { Int, Text, Delete, Save, Reopen, Begin, Commit } kind;
  std::string key;
  int number = 0;
  std::string text;
};

std::vector<Op> Session() {
  using K = Op::Kind;
  std::vector<Op> ops;
  // Enough to fill several log pages and to make the checkpoints and the reopen move data.
  const std::string longText(3000, 'x');
  for (int round = 0; round < 3; ++round) {
    ops.push_back({K::Int, "Brain", 10 * (round + 1)});
    ops.push_back({K::Int, "HighestMainLevel", round + 1});
    ops.push_back({K::Text, "FirstTimeStart", 0, "2026-12-2" + std::to_string(round)});
    ops.push_back({K::Text, "Notes" + std::to_string(round), 0, longText + std::to_string(round)});
    ops.push_back({K::Int, "Tip", round});
    if (round == 0) ops.push_back({K::Save});
    if (round == 1) ops.push_back({K::Delete, "Notes0"});
    if (round == 1) ops.push_back({K::Reopen});
    // A win's writes: spread over several log pages, so a cut can fall between its frames, and
    // asking for a checkpoint that must wait for the commit.
    ops.push_back({K::Begin});
    ops.push_back({K::Int, "Brain", 10 * (round + 1) + 5});
    ops.push_back({K::Int, "HighestSgLevel", round + 1});
    ops.push_back({K::Text, "Story" + std::to_string(round), 0, longText + "won"});
    if (round == 2) ops.push_back({K::Save});
    ops.push_back({K::Delete, "Tip"});
    ops.push_back({K::Text, "FirstTimeStart", 0, "2026-12-3" + std::to_string(round)});
    ops.push_back({K::Commit});
  }
  ops.push_back({K::Int, "Brain", -5});
  ops.push_back({K::Delete, "Tip"});
  ops.push_back({K::Save});
  ops.push_back({K::Int, "CurrentLanguage", 3});
  return ops;
}

State Apply(State s, const Op& op) {
  switch (op.kind) {
    case Op::Kind::Int: s[op.key] = std::int64_t{op.number}; break;
    case Op::Kind::Text: s[op.key] = op.text; break;
    case Op::Kind::Delete: s.erase(op.key); break;
    case Op::Kind::Save:
    case Op::Kind::Reopen:
    case Op::Kind::Begin:
    case Op::Kind::Commit: break;
  }
  return s;
}

// What the store holds once the batch begun at `ops[begin]` has committed.
State ThroughCommit(State s, const std::vector<Op>& ops, std::size_t begin) {
  for (std::size_t i = begin; i < ops.size() && ops[i].kind != Op::Kind::Commit; ++i) s = Apply(std::move(s), ops[i]);
  return s;
}

void Do(std::unique_ptr<PrefsStore>& store, const fs::path& dir, const Op& op,
        std::optional<PrefsStore::Batch>& batch) {
  switch (op.kind) {
    case Op::Kind::Begin: batch.emplace(*store); break;
    case Op::Kind::Commit:
      batch->Commit();
      batch.reset();
      break;
    case Op::Kind::Int: store->SetInt(op.key, op.number); break;
    case Op::Kind::Text: store->SetString(op.key, op.text); break;
    case Op::Kind::Delete: store->DeleteKey(op.key); break;
    case Op::Kind::Save: store->Save(); break;
    case Op::Kind::Reopen:
      store.reset();
      store = std::make_unique<PrefsStore>(dir);
      break;
  }
}

State Read(const PrefsStore& store) {
  State s;
  for (const std::string& key : store.Keys()) s[key] = *store.Find(key);
  return s;
}

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    result = "cannot check";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(db);
  return result;
}

std::string Describe(const State& s) {
  std::string out = "{";
  for (const auto& [key, value] : s) {
    out += " " + key + "=";
    if (auto* i = std::get_if<std::int64_t>(&value)) out += std::to_string(*i);
    else out += std::to_string(std::get<std::string>(value).size()) + " chars";
  }
  return out + " }";
}

struct Outcome {
  int events = 0;           // disk events tried, the failed ones after the cut included
  std::size_t acked = 0;    // operations that returned
  std::size_t unsynced = 0; // writes the cut threw away
};

// Plays the session with the power going before event `cutBefore` (0: never), then puts the
// disk back as `mode` says and checks the store that opens on it.
Outcome PlayWithCut(int cutBefore, PowerLossVfs::Cut mode) {
  const std::vector<Op> ops = Session();
  TempDir dir;
  Outcome outcome;
  State acked;
  std::optional<State> inFlight;
  {
    PowerLossVfs vfs;
    vfs.CutBefore(cutBefore);
    std::unique_ptr<PrefsStore> store;
    try {
      store = std::make_unique<PrefsStore>(dir.path());
      // Inside the try: a cut unwinds through the batch, which rolls back while the store lives.
      std::optional<PrefsStore::Batch> batch;
      for (std::size_t i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        // A batch in flight may land whole or not at all; never a part of it.
        if (op.kind == Op::Kind::Begin) inFlight = ThroughCommit(acked, ops, i);
        else if (!batch) inFlight = Apply(acked, op);
        Do(store, dir.path(), op, batch);
        ++outcome.acked;
        if (batch) continue;
        acked = *inFlight;
        inFlight.reset();
      }
    } catch (const PrefsError&) {
      EXPECT_TRUE(vfs.powerGone()) << "a write failed with the power on";
    }
    // The game is gone with the power: its connection closes with nothing reaching the disk.
    store.reset();
    outcome.events = vfs.events();
    outcome.unsynced = vfs.unsynced();
    vfs.RestoreDisk(mode);
  }

  const fs::path file = dir.path() / PrefsStore::kFileName;
  const std::string where = "cut before disk event " + std::to_string(cutBefore) +
                            (mode == PowerLossVfs::Cut::TearLast ? " (torn)" : "") + ", after " +
                            std::to_string(outcome.acked) + " acknowledged operations";
  if (!fs::exists(file)) {
    // The power went before the store had made its file: nothing was acknowledged either.
    EXPECT_EQ(outcome.acked, 0u) << where;
    return outcome;
  }
  {
    log::Capture log;
    PrefsStore reopened(dir.path());
    const State held = Read(reopened);
    EXPECT_TRUE(held == acked || (inFlight && held == *inFlight))
        << where << ": holds " << Describe(held) << ", acknowledged " << Describe(acked);
    for (const auto& line : log.lines())
      EXPECT_LT(line.level, log::Level::Warning) << where << ": " << line.text;
  }
  EXPECT_EQ(IntegrityCheck(file), "ok") << where;
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos) << where << ": set aside";
  return outcome;
}

class PrefsPowerLoss : public testing::TestWithParam<PowerLossVfs::Cut> {};

TEST_P(PrefsPowerLoss, EveryAcknowledgedWriteSurvivesACutAtEveryDiskEvent) {
  const Outcome whole = PlayWithCut(0, GetParam());
  ASSERT_EQ(whole.acked, Session().size());
  ASSERT_GT(whole.events, 50) << "the session should reach the disk often";
  std::size_t threwAway = 0;
  for (int cut = 1; cut <= whole.events && !HasFailure(); ++cut) {
    if (PlayWithCut(cut, GetParam()).unsynced > 0) ++threwAway;
  }
  // The cuts must have had something to take: unsynced writes lost at many of them.
  EXPECT_GT(threwAway, static_cast<std::size_t>(whole.events) / 4);
  RecordProperty("cut_points", whole.events);
}

// The point of a batch: a game moment that writes several values waits for the disk once.
TEST(PrefsBatch, WaitsForTheDiskAsOftenAsOneWrite) {
  TempDir dir;
  PowerLossVfs vfs;
  PrefsStore store(dir.path());
  store.SetInt("Warm", 1);  // the log is made and has its header
  const auto syncsOf = [&](int base, bool batched) {
    const int before = vfs.syncs();
    std::optional<PrefsStore::Batch> batch;
    if (batched) batch.emplace(store);
    for (const char* key : {"Brain", "HighestSgLevel", "CurrentSgLevel", "Tip"}) store.SetInt(key, base);
    if (batch) batch->Commit();
    return vfs.syncs() - before;
  };
  const int one = [&] {
    const int before = vfs.syncs();
    store.SetInt("Brain", 100);
    return vfs.syncs() - before;
  }();
  ASSERT_GT(one, 0) << "a write must reach the disk before it returns";
  EXPECT_EQ(syncsOf(1, false), 4 * one);
  EXPECT_EQ(syncsOf(2, true), one);
}

INSTANTIATE_TEST_SUITE_P(Cuts, PrefsPowerLoss,
                         testing::Values(PowerLossVfs::Cut::DropUnsynced, PowerLossVfs::Cut::TearLast),
                         [](const auto& each) {
                           return each.param == PowerLossVfs::Cut::DropUnsynced ? "DropUnsynced" : "TearLast";
                         });

}  // namespace
}  // namespace tw

// The preferences store: values and types, SQL safety, durability under kills, damaged and
// unopenable files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Reads in binary mode so bytes compare exactly. The empty braces are the end-of-stream iterator,
// and a file that cannot be opened yields an empty string instead of an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement, and a store opened right afterwards finds all the bytes on disk.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes, because the standard fixes the output of mt19937. Tests rely
// on this to rebuild the expected contents instead of keeping a copy. The cast keeps the low 8
// bits of each 32-bit number.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Files in `dir` whose name starts with `prefix`.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  // Directory order is unspecified. Sorting also puts a main file ahead of its own -shm and -wal,
  // since a name sorts before any longer name that starts with it.
  std::sort(out.begin(), out.end());
  return out;
}

// Appends to the file name without a separator, which `/` would add: "prefs.sqlite" plus "-wal" is
// "prefs.sqlite-wal". The path is taken by value, so the caller's copy keeps its name.
fs::path Plus(fs::path p, const char* suffix) { return p += suffix; }

fs::path StoreFile(const TempDir& dir) { return dir.path() / PrefsStore::kFileName; }

TEST(PrefsStore, ValuesRoundTripAndAKeyOfTheOtherKindReadsAsTheDefault) {
  TempDir dir;
  PrefsStore store(dir.path());
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetString("missing", "none"), "none");

  // The explicit length of 3 keeps the zero byte and the b. Built from the literal alone, the
  // string would stop after the a.
  const std::string withZero("a\0b", 3);
  store.SetInt("Brain", 42);
  store.SetInt("Low", INT_MIN);
  store.SetInt("High", INT_MAX);
  store.SetString("Number as text", "42");
  store.SetString("Empty", "");
  store.SetString("Zero byte", withZero);
  store.SetString("Unicode", "हिन्दी ✓");

  EXPECT_EQ(store.GetInt("Brain", 0), 42);
  EXPECT_EQ(store.GetInt("Low", 0), INT_MIN);
  EXPECT_EQ(store.GetInt("High", 0), INT_MAX);
  // Neither kind is converted to the other. The integer 42 read as a string gives the caller's
  // default, and below it the text "42" read as an integer gives -1.
  EXPECT_EQ(store.GetString("Brain", "dflt"), "dflt");
  EXPECT_EQ(store.GetInt("Number as text", -1), -1);
  EXPECT_EQ(store.GetString("Number as text"), "42");
  EXPECT_EQ(store.GetString("Empty", "dflt"), "");
  EXPECT_TRUE(store.HasKey("Empty"));
  EXPECT_EQ(store.GetString("Zero byte"), withZero);
  EXPECT_EQ(store.GetString("Unicode"), "हिन्दी ✓");

  // Writing the other kind replaces the value and its kind.
  store.SetString("Brain", "many");
  EXPECT_EQ(store.GetInt("Brain", -1), -1);
  EXPECT_EQ(store.GetString("Brain"), "many");
}

TEST(PrefsStore, HasDeleteAndDeleteAll) {
  TempDir dir;
  PrefsStore store(dir.path());
  EXPECT_FALSE(store.HasKey("Tip"));
  store.SetInt("Tip", 3);
  store.SetInt("Brain", 10);
  EXPECT_TRUE(store.HasKey("Tip"));
  // The result tells whether a key was removed: true here, and false for the second delete of the
  // same key a few lines down.
  EXPECT_TRUE(store.DeleteKey("Tip"));
  EXPECT_FALSE(store.HasKey("Tip"));
  EXPECT_EQ(store.GetInt("Tip", 5), 5);
  EXPECT_FALSE(store.DeleteKey("Tip"));
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"Brain"});
  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
  store.SetInt("Brain", 1);  // the store still works after clearing it
  EXPECT_EQ(store.GetInt("Brain", 0), 1);
}

TEST(PrefsStore, AwkwardKeysAreStoredVerbatimAndSurviveAReopen) {
  TempDir dir;
  // Quotes, statement ends, a placeholder and printf marks would change the meaning of SQL or of a
  // format string if a key were pasted into one. The length 8 counts three letters, the zero byte
  // and four letters.
  const std::vector<std::string> keys = {
      "", "a'b", "x\"; DROP TABLE prefs; --", "?1", "%s%n", "with space", "ключ",
      std::string("nul\0byte", 8), "Robert'); DELETE FROM prefs WHERE ('1'='1"};
  {
    // The inner scope closes this store before the next one opens, so the checks below read from
    // disk and not from anything the first object kept in memory.
    PrefsStore store(dir.path());
    // The value repeats its key, so two keys that were cut short or folded into one would show up
    // as a wrong value.
    for (const auto& k : keys) store.SetString(k, "v:" + k);
    store.SetInt("CurrentMainLevel", 12);
  }
  PrefsStore store(dir.path());
  for (const auto& k : keys) EXPECT_EQ(store.GetString(k), "v:" + k) << k;
  EXPECT_EQ(store.GetInt("CurrentMainLevel", 1), 12);
  std::vector<std::string> expected = keys;
  expected.push_back("CurrentMainLevel");
  // Keys() has to come back in the order std::string sorts, which compares bytes as unsigned. The
  // Cyrillic key therefore goes last, after the ASCII ones.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store.Keys(), expected);
}

TEST(PrefsStore, WriteListenersHearCommittedWritesUntilRemoved) {
  TempDir dir;
  PrefsStore store(dir.path());
  PrefsStore other(dir.path());  // a second connection sees only what has committed
  std::vector<std::string> heard;
  const int id = store.AddWriteListener([&](std::string_view key) {
    // Reads the key back through the other connection while the callback runs. A listener called
    // before the commit would record the old value. An integer fails the string read and falls
    // back to its digits, and a missing key falls through both reads to "-1".
    heard.push_back(std::string(key) + "=" + other.GetString(key, std::to_string(other.GetInt(key, -1))));
  });
  store.SetInt("Brain", 5);
  store.SetString("Lang", "hi");
  EXPECT_TRUE(store.DeleteKey("Lang"));
  EXPECT_FALSE(store.DeleteKey("Lang"));  // nothing written, nothing heard
  store.SetInt("Tip", 2);
  // Clearing the store reports each key it removed. Both are already gone when the callbacks run,
  // hence Brain=-1 and Tip=-1 in the expected list.
  store.DeleteAll();
  EXPECT_EQ(heard, (std::vector<std::string>{"Brain=5", "Lang=hi", "Lang=-1", "Tip=2", "Brain=-1",
                                             "Tip=-1"}));
  store.RemoveWriteListener(id);
  store.SetInt("Brain", 6);
  // Still the six entries from before, so the write of 6 was not heard after the listener was
  // removed.
  EXPECT_EQ(heard.size(), 6u);
}

TEST(PrefsStore, SettingTheHeldValueAgainWritesNothing) {
  TempDir dir;
  PrefsStore store(dir.path());
  store.SetInt("Brain", 5);
  store.SetString("Lang", "hi");
  std::vector<std::string> heard;
  // Added after the two first writes, so the list starts empty and holds just what the repeated
  // writes cause.
  store.AddWriteListener([&](std::string_view key) { heard.emplace_back(key); });
  const fs::path wal = Plus(store.path(), "-wal");
  // SQLite in write-ahead mode appends a commit to the -wal file, so an unchanged size shows that
  // no commit took place, not merely that no listener was called.
  const auto walSize = fs::file_size(wal);
  store.SetInt("Brain", 5);
  store.SetString("Lang", "hi");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(fs::file_size(wal), walSize) << "an unchanged value reached the log";
  // A new value, or the same digits of the other kind, is a change.
  store.SetString("Brain", "5");
  store.SetInt("Lang", 0);
  store.SetString("Empty", "");
  EXPECT_EQ(heard, (std::vector<std::string>{"Brain", "Lang", "Empty"}));
  EXPECT_GT(fs::file_size(wal), walSize);
  // Find returns the value together with its kind, so this comparison would fail if Brain still
  // held the integer 5.
  EXPECT_EQ(store.Find("Brain"), PrefsValue(std::string("5")));
  EXPECT_EQ(store.Find("Empty"), PrefsValue(std::string()));
}

TEST(PrefsStoreBatch, WritesCommitTogetherAndAreReadBackMeanwhile) {
  TempDir dir;
  PrefsStore store(dir.path());
  // Opened before the batch begins, this connection is the witness for isolation: it must keep
  // seeing the old state until the outer commit.
  PrefsStore other(dir.path());  // sees only what has committed
  store.SetInt("Tip", 1);
  std::vector<std::string> heard;
  store.AddWriteListener([&](std::string_view key) {
    heard.push_back(std::string(key) + "=" + other.GetString(key, std::to_string(other.GetInt(key, -1))));
  });
  {
    PrefsStore::Batch batch(store);
    store.SetInt("Brain", 5);
    // A second write to the same key in one batch. Both are reported later, and both reports read
    // 7, because listeners run after the commit when just the last value is left.
    store.SetInt("Brain", 7);
    // The callback takes its place in the queue among the writes, so it runs after the two Brain
    // reports and before those for Tip and Lang.
    store.AfterCommit([&] { heard.push_back("then"); });
    EXPECT_TRUE(store.DeleteKey("Tip"));
    {
      PrefsStore::Batch inner(store);  // joins the open batch
      store.SetString("Lang", "hi");
      // Committing the inner batch does not commit the outer one. The checks through the other
      // connection below still find none of the writes.
      inner.Commit();
    }
    store.Save();  // has to wait for the commit
    // The store that owns the batch reads its own pending writes, deletes included, while the
    // other connection still sees Brain missing and Tip at 1.
    EXPECT_EQ(store.GetInt("Brain"), 7);
    EXPECT_FALSE(store.HasKey("Tip"));
    EXPECT_EQ(store.GetString("Lang"), "hi");
    EXPECT_EQ(other.GetInt("Brain", -1), -1);
    EXPECT_EQ(other.GetInt("Tip", -1), 1);
    EXPECT_TRUE(heard.empty()) << "a write was acknowledged before its batch committed";
    batch.Commit();
  }
  // Reports follow the order of the calls, not of the keys: two for Brain, the callback, the
  // delete of Tip, then the write made inside the inner batch.
  EXPECT_EQ(heard, (std::vector<std::string>{"Brain=7", "Brain=7", "then", "Tip=-1", "Lang=hi"}));
  // An empty log shows that the postponed save ran after the commit. Had it been dropped, the
  // batch's own commit would still be in the -wal file.
  EXPECT_EQ(fs::file_size(Plus(store.path(), "-wal")), 0u) << "the save asked for in the batch did not run";
}

// However a batch ends without its commit, none of its writes stay, no listener hears of them,
// and the store goes on writing afterwards.
TEST(PrefsStoreBatch, ABatchEndedWithoutItsCommitKeepsNothing) {
  // `play` opens a batch on the given store and lets it end uncommitted. `errorLogged` tells
  // whether that way of ending must also leave an error in the log.
  struct Case {
    const char* name;
    std::function<void(PrefsStore&)> play;
    bool errorLogged;
  };
  // Counts listener calls and after-commit callbacks together. It is declared outside the loop
  // because the cases capture it by reference, and it is reset for each case.
  int heard = 0;
  // The callback sits between two writes, so a batch that is dropped has both kinds of queued work
  // to throw away.
  const auto write = [&](PrefsStore& s) {
    s.SetInt("Brain", 9);
    s.AfterCommit([&] { ++heard; });
    s.SetString("Lang", "hi");
  };
  const std::vector<Case> cases = {
      {"an exception ends it",
       [&](PrefsStore& s) {
         try {
           // The batch is destroyed while the exception unwinds the stack. That counts as an
           // ordinary rollback, so no error is expected in the log.
           PrefsStore::Batch batch(s);
           write(s);
           throw std::runtime_error("the level failed");
         } catch (const std::runtime_error&) {}
       },
       false},
      {"its commit is forgotten",
       [&](PrefsStore& s) {
         // The batch reaches the end of its scope with neither a commit nor an exception. The
         // writes are dropped just the same, but this ending must be logged as an error.
         PrefsStore::Batch batch(s);
         write(s);
       },
       true},
      {"an inner batch failed",
       [&](PrefsStore& s) {
         // A failed inner batch dooms the outer one even though the exception was caught between
         // them. The later write of Tip is lost too, and Commit throws instead of storing half of
         // the work.
         PrefsStore::Batch batch(s);
         try {
           PrefsStore::Batch inner(s);
           write(s);
           throw std::runtime_error("the level failed");
         } catch (const std::runtime_error&) {}
         s.SetInt("Tip", 3);
         EXPECT_THROW(batch.Commit(), PrefsError);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    PrefsStore store(dir.path());
    store.SetInt("Brain", 1);
    heard = 0;
    // Added after Brain was set to 1, so that first write is not counted.
    store.AddWriteListener([&](std::string_view) { ++heard; });
    {
      log::Capture log;
      c.play(store);
      bool error = false;
      // Levels are ordered, so this also catches anything more severe than Error.
      for (const auto& line : log.lines()) error = error || line.level >= log::Level::Error;
      EXPECT_EQ(error, c.errorLogged);
    }
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(store.inBatch());
    PrefsStore other(dir.path());
    // Brain alone is left, with its value from before the batch. Lang from the helper and Tip from
    // the third case must both be gone.
    EXPECT_EQ(other.Keys(), std::vector<std::string>{"Brain"});
    EXPECT_EQ(other.GetInt("Brain"), 1);
    store.SetInt("Brain", 2);
    EXPECT_EQ(other.GetInt("Brain"), 2);
    // Exactly one: the listener's call for the write of 2. A callback left over from the dropped
    // batch would run with this commit and make it two.
    EXPECT_EQ(heard, 1);
  }
}

TEST(PrefsStore, SaveFoldsTheLogIntoTheMainFile) {
  TempDir dir;
  PrefsStore store(dir.path());
  for (int i = 0; i < 50; ++i) store.SetInt(std::to_string(i), i);
  const fs::path wal = Plus(store.path(), "-wal");
  // Guards the check after the save: if the writes had bypassed the log, an empty file would prove
  // nothing.
  ASSERT_GT(fs::file_size(wal), 0u);
  store.Save();
  EXPECT_EQ(fs::file_size(wal), 0u);
  // The log is empty by now, so this value has to come from the main file.
  EXPECT_EQ(store.GetInt("49", -1), 49);
}

// A child writes key after key and reports each one on a pipe once its setter has returned;
// the parent kills it at a random moment. Every reported write must be there afterwards.
TEST(PrefsStore, EveryReturnedWriteSurvivesAKillAtAnyMoment) {
  // One folder serves all thirty rounds, so each round also reopens a store that has already been
  // through the earlier kills.
  TempDir dir;
  std::mt19937 rng(std::random_device{}());
  // Between 1 and 60 milliseconds, so a kill may land while the store is being opened as well as
  // between or during writes.
  std::uniform_int_distribution<int> delayUs(1000, 60000);
  std::map<std::string, int> reported;
  // Round 3, index 17 gives "r3.17". The round is part of the key, so later rounds add keys and do
  // not overwrite those already reported.
  auto key = [](int round, int i) { return "r" + std::to_string(round) + "." + std::to_string(i); };

  for (int round = 0; round < 30; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child keeps just the write end. It must leave through _exit on each path, because
      // returning would run the parent's test code and destructors, the temporary folder's
      // included, in a second process.
      close(fds[0]);
      try {
        PrefsStore store(dir.path());
        for (int i = 0; i < 1000000; ++i) {
          store.SetInt(key(round, i), i);
          // Reported after the setter has returned, so a number in the pipe stands for a finished
          // write. A kill between the two calls leaves a stored but unreported key, which the
          // check does not look for.
          if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
      } catch (...) {
        _exit(4);
      }
      // Exit codes 3, 4 and 5 tell a failed report, an exception and a finished loop apart in the
      // status the parent prints.
      _exit(5);
    }
    // Without this the parent would hold a write end itself, and the read loop below would wait
    // forever instead of reaching the end of the pipe.
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    // The child must be gone before the store is reopened, so that no second writer or lock
    // remains. This also reaps the process.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own with status " << status;
    // Data already in the pipe outlives the writer. Reports this small are written in one piece,
    // so the loop gets whole integers until the pipe is empty and read returns 0.
    int i;
    while (read(fds[0], &i, sizeof i) == sizeof i) reported[key(round, i)] = i;
    close(fds[0]);

    log::Capture capture;
    PrefsStore store(dir.path());
    // A kill is not damage, so reopening must log nothing. The message is evaluated only if the
    // check fails, and then there is a first line to print.
    EXPECT_TRUE(capture.lines().empty()) << "round " << round << ": " << capture.lines()[0].text;
    // Covers the keys of all rounds so far, so a later kill or recovery that lost an older write
    // would be caught too.
    for (const auto& [k, v] : reported) ASSERT_EQ(store.GetInt(k, -1), v) << "round " << round;
  }
  // More than 30 reports over 30 rounds, so above one a round on average. With fewer, the loop
  // above would pass with almost nothing to check.
  EXPECT_GT(reported.size(), 30u) << "the writer hardly wrote anything; the test proved nothing";
}

struct DamageCase {
  const char* name;
  // Leaves a damaged store in the folder.
  std::function<void(const fs::path& dir)> make;
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// A real store with enough rows to span many pages, checkpointed so the main file holds them.
void MakeFullStore(const fs::path& dir) {
  PrefsStore store(dir);
  // 400 values of 200 bytes are 80,000 bytes, about 20 pages of 4096 bytes before any overhead, so
  // cutting or overwriting half of the file is sure to hit rows.
  for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'x'));
  store.Save();
}

class PrefsDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PrefsDamage, TheDamagedFileIsSetAsideWithAWarningAndAFreshStoreStarts) {
  TempDir dir;
  const fs::path file = StoreFile(dir);
  GetParam().make(dir.path());
  // Taken before the store is opened, since opening moves the file away. The copy set aside must
  // match these bytes exactly.
  const std::string before = ReadFile(file);
  const bool hadWal = fs::exists(Plus(file, "-wal"));
  const std::string walBefore = hadWal ? ReadFile(Plus(file, "-wal")) : "";

  log::Capture capture;
  {
    PrefsStore store(dir.path());
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("Brain", 3);
  }
  // A second opening finds the fresh store intact. The capture is still running, so a warning from
  // this opening would break the count of one line below.
  EXPECT_EQ(PrefsStore(dir.path()).GetInt("Brain", 0), 3);

  // The main file, then its -shm and -wal (SQLite may have made those while checking).
  const auto aside = FilesStartingWith(dir.path(), "prefs.sqlite.damaged-");
  ASSERT_GE(aside.size(), 1u);
  ASSERT_LE(aside.size(), 3u);
  // The list is sorted, so the first entry is the main file and any others are its companions.
  EXPECT_EQ(ReadFile(aside[0]), before);
  for (std::size_t i = 1; i < aside.size(); ++i)
    EXPECT_TRUE(aside[i] == Plus(aside[0], "-wal") || aside[i] == Plus(aside[0], "-shm")) << aside[i];
  // The log is compared only if the case supplied one. Otherwise a -wal beside the damaged file
  // may be SQLite's own, with no known contents.
  if (hadWal) {
    EXPECT_EQ(ReadFile(Plus(aside[0], "-wal")), walBefore);
  }
  ASSERT_EQ(capture.lines().size(), 1u);
  const auto& line = capture.lines()[0];
  EXPECT_EQ(line.level, log::Level::Warning);
  // The warning has to name both the original path and the new one, so that a reader of the log
  // can find the old data.
  EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
  EXPECT_NE(line.text.find(aside[0].string()), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamage,
    ::testing::Values(
        DamageCase{"RandomBytesWithALog",
                   [](const fs::path& dir) {
                     WriteFile(dir / "prefs.sqlite", RandomBytes(8192, 1));
                     WriteFile(dir / "prefs.sqlite-wal", RandomBytes(1000, 2));
                   }},
        DamageCase{"TruncatedDatabase",
                   [](const fs::path& dir) {
                     MakeFullStore(dir);
                     const fs::path f = dir / "prefs.sqlite";
                     // The first page survives and still looks like a SQLite database, so the
                     // damage shows only when the rest of the file is examined.
                     fs::resize_file(f, fs::file_size(f) / 2);
                   }},
        DamageCase{"OverwrittenPages",
                   [](const fs::path& dir) {
                     MakeFullStore(dir);
                     std::string bytes = ReadFile(dir / "prefs.sqlite");
                     // Half the file's size, written from byte 4096 on. The replaced stretch is as
                     // long as the junk, so the file keeps its length and a check of the size
                     // alone would not notice.
                     const std::string junk = RandomBytes(bytes.size() / 2, 3);
                     bytes.replace(4096, junk.size(), junk);  // keeps the header page
                     WriteFile(dir / "prefs.sqlite", bytes);
                   }}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(PrefsStore, ASecondDamageKeepsTheFirstSetAsideFile) {
  TempDir dir;
  log::Capture capture;
  WriteFile(StoreFile(dir), RandomBytes(4096, 4));
  { PrefsStore store(dir.path()); }
  // Overwrites the fresh store that the first opening left behind, so the second opening has
  // something new to set aside.
  WriteFile(StoreFile(dir), RandomBytes(4096, 5));
  { PrefsStore store(dir.path()); }
  std::vector<fs::path> aside;
  for (const auto& p : FilesStartingWith(dir.path(), "prefs.sqlite.damaged-"))
    if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) aside.push_back(p);
  // If the second file had been given the first one's name, one of the two would be lost and the
  // count would be 1.
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
  // Sorted on both sides because the names need not sort in the order of the two events. What
  // matters is that both contents survive.
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {RandomBytes(4096, 4), RandomBytes(4096, 5)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
}

struct UnopenableCase {
  const char* name;
  bool needsNonRoot;  // permissions do not stop root
  // Returns the data folder to open.
  std::function<fs::path(const fs::path& tmp)> make;
};

void PrintTo(const UnopenableCase& c, std::ostream* os) { *os << c.name; }

class PrefsUnopenable : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(PrefsUnopenable, ThrowsAndLeavesEverythingInPlace) {
  if (GetParam().needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
  TempDir tmp;
  // Runs before the capture starts, because some cases open a working store first and its log
  // lines do not belong to the check.
  const fs::path dataDir = GetParam().make(tmp.path());
  log::Capture capture;
  try {
    PrefsStore store(dataDir);
    FAIL() << "opened a store in " << dataDir;
  } catch (const PrefsError& e) {
    // The error must name the folder, the one thing that tells the user what to look at.
    EXPECT_NE(std::string(e.what()).find(dataDir.string()), std::string::npos) << e.what();
  }
  // The overload with an error code returns false for a missing path instead of throwing. Two
  // cases leave no folder here to search.
  std::error_code ec;
  if (fs::is_directory(dataDir, ec)) {
    EXPECT_TRUE(FilesStartingWith(dataDir, "prefs.sqlite.damaged-").empty());
  }
  // Setting a file aside logs a warning, as the damage tests show, so a warning here would mean
  // that a healthy but unreachable store was treated as damaged.
  for (const auto& line : capture.lines()) EXPECT_NE(line.level, log::Level::Warning) << line.text;
  // Gives the owner full access again, since the contents of a read-only folder cannot be deleted.
  // Errors are dropped because some cases have no such path.
  fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::add, ec);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsUnopenable,
    ::testing::Values(
        UnopenableCase{"FolderIsAFile", false,
                       [](const fs::path& tmp) {
                         WriteFile(tmp / "data", "not a folder");
                         return tmp / "data";
                       }},
        UnopenableCase{"StoreIsAFolder", false,
                       [](const fs::path& tmp) {
                         fs::create_directories(tmp / "data" / "prefs.sqlite");
                         return tmp / "data";
                       }},
        UnopenableCase{"FolderCannotBeCreated", false,
                       [](const fs::path&) { return fs::path("/proc/trickywits-test/data"); }},
        UnopenableCase{"StoreInAReadOnlyFolder", true,
                       [](const fs::path& tmp) {
                         { PrefsStore store(tmp / "data"); store.SetInt("Brain", 9); }
                         // Read and execute still allow listing and entering the folder, but no
                         // file can be created in it. The store file itself is healthy and must
                         // not be set aside.
                         fs::permissions(tmp / "data", fs::perms::owner_read | fs::perms::owner_exec);
                         return tmp / "data";
                       }},
        UnopenableCase{"ReadOnlyStoreFile", true,
                       [](const fs::path& tmp) {
                         { PrefsStore store(tmp / "data"); store.SetInt("Brain", 9); }
                         fs::permissions(tmp / "data" / "prefs.sqlite", fs::perms::owner_read);
                         return tmp / "data";
                       }}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(PrefsStore, DefaultDataDirFollowsXdgThenHome) {
  struct Saved {
    std::string name;
    std::optional<std::string> value;
  };
  // Environment variables belong to the whole process, so the old values are put back at the end
  // for the tests that follow. The optional keeps an unset variable apart from an empty one.
  std::vector<Saved> saved;
  for (const char* n : {"XDG_DATA_HOME", "HOME"}) {
    const char* v = std::getenv(n);
    // Copies the text, because the pointer from getenv may stop being valid once setenv changes
    // the variable.
    saved.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
  }
  auto set = [](const char* name, const char* value) {
    if (value) setenv(name, value, 1); else unsetenv(name);
  };
  struct Row {
    const char* xdg;
    const char* home;
    const char* expected;  // null: throws
  };
  // An absolute XDG path wins and a relative one is passed over in favour of HOME. With both
  // variables unset there is nothing to build a path from, so the call must throw.
  for (const Row& r : {Row{"/xdg", "/home/ann", "/xdg/trickywits"},
                       Row{"relative/xdg", "/home/ann", "/home/ann/.local/share/trickywits"},
                       Row{"", "/home/ann", "/home/ann/.local/share/trickywits"},
                       Row{nullptr, "/home/ann", "/home/ann/.local/share/trickywits"},
                       Row{nullptr, nullptr, nullptr}}) {
    set("XDG_DATA_HOME", r.xdg);
    set("HOME", r.home);
    if (r.expected) {
      EXPECT_EQ(DefaultDataDir(), fs::path(r.expected)) << (r.xdg ? r.xdg : "(unset)");
      EXPECT_EQ(ResolveDataDir(""), fs::path(r.expected));
    } else {
      EXPECT_THROW(DefaultDataDir(), PrefsError);
    }
    // Checked for each row, the last included: a folder chosen by the caller wins and needs
    // neither variable.
    EXPECT_EQ(ResolveDataDir("/chosen"), fs::path("/chosen"));
  }
  for (const auto& s : saved) set(s.name.c_str(), s.value ? s.value->c_str() : nullptr);
}

}  // namespace
}  // namespace tw

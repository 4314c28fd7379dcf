// The file watcher, both backends, on real files: the ways an editor saves, a file that comes
// and goes, and the neighbours nobody asked about.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/os/file_watcher.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

class FileWatching : public ::testing::TestWithParam<FileWatcher::Backend> {
 protected:
  void SetUp() override {
    watcher = GetParam() == FileWatcher::Backend::Polling ? FileWatcher::CreatePolling(std::chrono::milliseconds(0))
                                                          : FileWatcher::Create();
    ASSERT_EQ(watcher->backend(), GetParam()) << "this machine has inotify";
    fs::create_directories(dir.path() / "sub");
    Write(a, "one");
    Write(b, "two");
    Write(other, "not watched");
    watcher->Watch({a, b, later});
  }
  // A polled file's time stamp may not move within one tick of the clock; a size that moves does.
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  // In no particular order: polling looks in its own order.
  std::vector<fs::path> Changed() {
    auto changed = watcher->Changed();
    std::sort(changed.begin(), changed.end());
    return changed;
  }

  test::TempDir dir;
  fs::path a = dir.path() / "a.json", b = dir.path() / "sub/b.svg", later = dir.path() / "later.csv";
  fs::path other = dir.path() / "other.json";
  std::unique_ptr<FileWatcher> watcher;
};

TEST_P(FileWatching, ReportsEachWatchedFileThatChangedOnceAndNothingElse) {
  EXPECT_TRUE(Changed().empty());

  Write(a, "one, longer");               // saved in place
  Write(other, "changed, but not asked about");
  EXPECT_EQ(Changed(), std::vector<fs::path>{a});
  EXPECT_TRUE(Changed().empty()) << "asked again, nothing new";

  Write(dir.path() / "sub/b.svg.tmp", "two, replaced");  // written aside and renamed over
  fs::rename(dir.path() / "sub/b.svg.tmp", b);
  Write(a, "one, again and longer");
  Write(a, "one, again and longer still");
  EXPECT_EQ(Changed(), (std::vector<fs::path>{a, b}));

  Write(later, "here now");
  fs::remove(b);
  EXPECT_EQ(Changed(), (std::vector<fs::path>{later, b}));
}

TEST_P(FileWatching, AnotherSetReplacesTheOldOne) {
  watcher->Watch({other});
  Write(a, "one, no longer watched");
  Write(other, "watched now");
  EXPECT_EQ(Changed(), std::vector<fs::path>{other});
}

INSTANTIATE_TEST_SUITE_P(Backends, FileWatching,
                         ::testing::Values(FileWatcher::Backend::Inotify, FileWatcher::Backend::Polling),
                         [](const auto& info) {
                           return std::string(info.param == FileWatcher::Backend::Inotify ? "Inotify" : "Polling");
                         });

}  // namespace
}  // namespace tw

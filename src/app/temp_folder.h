#pragma once
// A fresh folder for a run's store, so that trying something never touches a player's progress.
#include <filesystem>
#include <string>

namespace tw::app {

/// Lifetime: removed with everything in it when destroyed; outlive the engine holding its store.
class TempFolder {
 public:
  /// Under `root`, or the system's temp folder when empty. Throws std::system_error.
  explicit TempFolder(const std::filesystem::path& root = {}, const std::string& prefix = "tw-run");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tw::app

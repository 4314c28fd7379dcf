#pragma once
// Starting other programs from an argument vector: never through a shell, so no word of it
// is ever read as a command, a redirection or a variable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// How a finished program ended: its exit status, or -1 when it could not be started or
/// was killed by a signal; `error` says why in those cases.
struct ProcessResult {
  int status = -1;
  std::string error;
  bool ok() const { return status == 0; }
};

/// Runs `argv` (argv[0] looked up on PATH unless it holds a '/') with standard input from
/// /dev/null and the caller's output streams, and waits for it to end.
ProcessResult RunProcess(const std::vector<std::string>& argv);

/// Starts `argv` and does not wait: it runs on in its own session after the caller ends.
/// False (with `error` set) when it could not be started.
bool StartDetachedProcess(const std::vector<std::string>& argv, std::string* error = nullptr);

/// The first executable file named `name` in the directories of PATH, or nothing.
std::optional<std::filesystem::path> FindOnPath(const std::string& name);

/// This program's own executable, as the kernel knows it; empty if it cannot be told.
std::filesystem::path OwnExecutable();

}  // namespace tw

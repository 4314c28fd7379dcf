/*
 * Starts programs directly from an argument vector and looks up executables. RunProcess and
 * StartDetachedProcess share Spawn, which reports a failed start as pid -1 with a text; the first
 * then waits for the child, the second returns at once.
 */
#include "platform/os/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

extern char** environ;

namespace tw {
namespace fs = std::filesystem;

namespace {

struct Spawned {
  pid_t pid = -1;
  std::string error;
};

Spawned Spawn(const std::vector<std::string>& args, bool newSession) {
  if (args.empty()) return {-1, "no program to run"};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // The pointers borrow the strings in args, which must stay unchanged until the spawn returns.
  // The list has to end in a null pointer.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A tool that waits for input would hang the game; it gets none.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A session of its own separates the child from the caller's terminal, so a hangup there does
  // not reach it.
  if (newSession) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so rc is read here and not errno.
  if (rc != 0) return {-1, args[0] + ": " + std::strerror(rc)};
  return {pid, {}};
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv) {
  Spawned s = Spawn(argv, /*newSession=*/false);
  if (s.pid < 0) return {-1, s.error};
  int status = 0;
  while (waitpid(s.pid, &status, 0) < 0) {
    // A signal handled during the wait interrupts waitpid with EINTR; the child is still running
    // then, so the wait starts again.
    if (errno != EINTR) return {-1, argv[0] + ": " + std::strerror(errno)};
  }
  // A program that exits with 3 gives status 3 and no error text; a non-zero exit is a result, not
  // a failure to run.
  if (WIFEXITED(status)) return {WEXITSTATUS(status), {}};
  return {-1, argv[0] + " was ended by signal " + std::to_string(WTERMSIG(status))};
}

bool StartDetachedProcess(const std::vector<std::string>& argv, std::string* error) {
  Spawned s = Spawn(argv, /*newSession=*/true);
  if (s.pid < 0) {
    if (error) *error = s.error;
    return false;
  }
  return true;
}

std::optional<fs::path> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path || name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  std::string_view rest(path);
  while (true) {
    // For "/a::/b" the loop tries /a, skips the empty entry and tries /b; with no colon left, the
    // search ends.
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    // An empty entry means the current folder, which we never trust for a system tool.
    if (!dir.empty()) {
      fs::path candidate = fs::path(dir) / name;
      // Directories usually pass the X_OK test too, hence the check for a regular file.
      if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

fs::path OwnExecutable() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

}  // namespace tw

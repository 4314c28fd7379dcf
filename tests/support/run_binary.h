#pragma once
// Runs the real trickywits binary, for tests of its command line.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <string>
#include <vector>

namespace tw::test {

struct Result {
  int code;
  std::string out;
  std::string err;
};

// Runs the real binary with `args`, returning its exit code, standard output and standard error.
inline Result RunBinary(const std::vector<std::string>& args) {
  std::vector<std::string> all = {TW_BINARY_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return {-1, "", "pipe failed"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // Standard error goes to a file, read once the run is over: two pipes read one after the
  // other could stall a chatty child.
  char errName[] = "/tmp/tw-binary-err-XXXXXX";
  const int errFd = mkstemp(errName);
  if (errFd < 0) return {-1, "", "mkstemp failed"};
  unlink(errName);
  posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  pid_t pid;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    close(errFd);
    return {-1, "", "spawn failed"};
  }
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::string err;
  lseek(errFd, 0, SEEK_SET);
  while ((n = read(errFd, buf, sizeof buf)) > 0) err.append(buf, static_cast<std::size_t>(n));
  close(errFd);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err};
}

}  // namespace tw::test

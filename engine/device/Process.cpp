/*
 * Starts a program with posix_spawnp and reports through SpawnResult whether it started and, if
 * awaited, how it ended. The child inherits this process's environment.
 */
#include "engine/device/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace engine {

SpawnResult SpawnProgram(const std::vector<std::string>& argv, bool waitForExit) {
  SpawnResult result;
  if (argv.empty() || argv[0].empty()) {
    result.error = EINVAL;
    return result;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    result.error = rc;
    return result;
  }
  result.started = true;
  if (!waitForExit) {
    // pid is captured by value because the detached thread can outlive this call.
    std::thread([pid] {
      int ignored = 0;
      while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return result;
  }
  int status = 0;
  pid_t w;
  // A signal can interrupt waitpid, which then fails with EINTR while the child still runs, so the
  // wait is repeated.
  while ((w = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (w == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace engine

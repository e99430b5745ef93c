#include "engine/platform/spawn_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

std::optional<pid_t> SpawnProcess(const std::vector<std::string>& argv, const std::string& input) {
  if (argv.empty()) return std::nullopt;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    Log::Error("cannot start %s: %s", argv[0].c_str(), std::strerror(errno));
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  pid_t child = -1;
  int rc = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    Log::Error("cannot start %s: %s", argv[0].c_str(), std::strerror(rc));
    return std::nullopt;
  }
  // A child that exits without reading must not kill us with SIGPIPE; its early exit is its own business.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  for (size_t done = 0; done < input.size();) {
    ssize_t n = write(fds[1], input.data() + done, input.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  sigaction(SIGPIPE, &previous, nullptr);
  close(fds[1]);
  return child;
}

void ReapInBackground(pid_t child, std::function<void(int status)> exited) {
  std::thread([child, exited = std::move(exited)] {
    int status = 0;
    if (waitpid(child, &status, 0) == child && exited) exited(status);
  }).detach();
}

}  // namespace engine

#pragma once
// Starts a program found on PATH with an argument vector (posix_spawnp; no shell ever parses anything), optionally
// feeding `input` to its standard input. Returns the child's pid, or nullopt with the reason logged. The caller
// reaps the child (waitpid) or hands it to ReapInBackground.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

std::optional<pid_t> SpawnProcess(const std::vector<std::string>& argv, const std::string& input = "");
// Waits for the child on a detached thread, so a long-lived program (a browser) neither blocks nor stays a zombie;
// `exited`, if given, gets its wait status there, on that thread.
void ReapInBackground(pid_t child, std::function<void(int status)> exited = {});

}  // namespace engine

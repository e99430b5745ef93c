/*
 * Checks a command-line value before the run starts and keeps the parsed result until the scene
 * asks for it. The start hook fills a file-wide optional and stops the run on a bad value.
 * ApplyOnlineLaunchOption copies the result into the live LevelManager, so it has to run after the
 * hook and before matchmaking reads the mode.
 */
#include "game/online/online_launch_option.h"

#include <cstdio>
#include <string>

#include "game/profile/level_manager.h"

namespace game {

namespace {
struct Launch {
  LevelManager::GameMode mode = LevelManager::GameMode::MULTIPLAYER;
  int32_t city = 0;
  std::string roomName;
};
// Empty when the option was not given; the launch settings then stay as they are.
std::optional<Launch> launch;

// An empty string fails, so "join:" without a code is refused.
bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

std::optional<Launch> Parse(const std::string& text) {
  if (text == "create") return Launch{LevelManager::GameMode::CREATE_ROOM, 0, ""};
  if (text.rfind("join:", 0) == 0 && AllDigits(text.substr(5)))
    return Launch{LevelManager::GameMode::JOIN_ROOM, 0, text.substr(5)};
  // The length of 8 leaves one digit after the seven-character prefix: "random:3" gives city 3,
  // while "random:6" and "random:12" are refused.
  if (text.rfind("random:", 0) == 0 && AllDigits(text.substr(7)) && text.size() == 8 && text[7] <= '5')
    return Launch{LevelManager::GameMode::MULTIPLAYER, text[7] - '0', ""};
  return std::nullopt;
}
}  // namespace

void AddOnlineLaunchOption(engine::HarnessHooks& hooks) {
  engine::RegisterHarnessOption("online", "random:CITY|create|join:CODE  how an OnlineMatch scene meets its opponent");
  hooks.beforeStart.push_back([](engine::Runtime&, const engine::HarnessOptions& options) {
    auto it = options.extra.find("online");
    if (it == options.extra.end()) return true;
    launch = Parse(it->second);
    if (!launch) std::fprintf(stderr, "carrom: --online expects random:0..5, create or join:CODE, got '%s'\n", it->second.c_str());
    return launch.has_value();
  });
}

void ApplyOnlineLaunchOption() {
  LevelManager* levels = LevelManager::getInstance();
  if (!launch || !levels) return;
  levels->gameMode = launch->mode;
  levels->city = static_cast<LevelManager::City>(launch->city);
  // The stake is derived from the same city number, which is 0 for create and join.
  levels->gameBet = LevelManager::StakeForCity(launch->city);
  levels->roomName = launch->roomName;
}

}  // namespace game

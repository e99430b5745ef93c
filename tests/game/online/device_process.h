#pragma once
// Headless `carrom` processes playing online against a real room server on loopback: each runs with its own
// profile folder and writes its log and its final report into a folder of the test. The waits are bounded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "match_agreement.h"
#include "net/server/room_server.h"

extern char** environ;

namespace game::online_test {

namespace fs = std::filesystem;

struct Device {
  pid_t pid = -1;
  fs::path log, report;

  std::string Log() const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The room this device waits in, once its log says so; nullopt after about 30 s.
  std::optional<std::string> WaitingRoom() const {
    const std::string marker = "waiting in room ";
    for (int i = 0; i < 300; ++i) {
      std::string text = Log();
      if (size_t at = text.find(marker); at != std::string::npos) {
        size_t from = at + marker.size();
        return text.substr(from, text.find('\n', from) - from);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
  }
  // Whether its log says `text` within about `limitSeconds`.
  bool LogSays(const std::string& text, int limitSeconds) const {
    for (int i = 0; i < limitSeconds * 20; ++i) {
      if (Log().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Waits for the exit, killing the process after `limitSeconds`; the exit code, or -1 when it was killed.
  int Wait(int limitSeconds = 120) {
    for (int i = 0; i < limitSeconds * 20; ++i) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Kill();
    return -1;
  }
  void Kill() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  nlohmann::json Report() const {
    std::ifstream in(report);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  }
};

// A folder of the test's own for the devices' profiles, logs and reports (kept when the test fails), and a room
// server on loopback.
class DeviceProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("online_match_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    server = net::RoomServer::Start({});
    ASSERT_NE(server, nullptr);
  }
  void TearDown() override {
    server.reset();
    if (!HasFailure()) fs::remove_all(dir);
  }

  fs::path dir;
  std::unique_ptr<net::RoomServer> server;
};

// Starts `carrom --headless --scene OnlineMatch` on the server at `port` with the given extra options.
inline Device Launch(const fs::path& dir, const std::string& name, uint16_t port, std::vector<std::string> options) {
  Device d;
  d.log = dir / (name + ".log");
  d.report = dir / (name + ".json");
  std::vector<std::string> args = {std::string(CARROM_BINARY_DIR) + "/app/carrom",
                                   "--headless",
                                   "--scene",
                                   "OnlineMatch",
                                   "--rooms",
                                   "127.0.0.1:" + std::to_string(port),
                                   "--profile",
                                   (dir / name).string(),
                                   "--run-for",
                                   "20000",
                                   "--report",
                                   d.report.string()};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  fs::create_directories(dir / name);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, d.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (posix_spawn(&d.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) d.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return d;
}

// Both devices end with the same match (match_agreement.h), every disagreement told.
inline void ExpectSameMatch(const nlohmann::json& a, const nlohmann::json& b) {
  for (const std::string& disagreement : MatchDisagreements(a, b))
    ADD_FAILURE() << disagreement << (Component(a, "CarromGameManager").empty() ? "\n" + a.dump().substr(0, 2000) : "");
}

}  // namespace game::online_test

#pragma once
// Several `carrom-rooms` processes (nodes) sharing one real `redis-server`, all on loopback, for the tests of the
// node directory: the tests start and stop Redis and the nodes themselves, on free ports, each with a folder of
// its own. Header-only, so that the game's tests of whole matches use it too.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/server/redis_link.h"

extern char** environ;

namespace net::testing {

namespace cluster_fs = std::filesystem;

// A loopback TCP port that was free a moment ago (redis-server takes no port 0 and tells it).
inline uint16_t FreeTcpPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  uint16_t port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

// The program on PATH, or empty.
inline std::string OnPath(const std::string& program) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string dir; std::getline(path, dir, ':');)
    if (::access((dir + "/" + program).c_str(), X_OK) == 0) return dir + "/" + program;
  return {};
}

// A child process whose output goes to a log file.
struct Child {
  pid_t pid = -1;
  cluster_fs::path log;

  bool Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    bool ok = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!ok) pid = -1;
    return ok;
  }
  std::string Log() const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The first match of `pattern` (its first group) in the log, waiting up to about timeoutMs for it.
  std::optional<std::string> Await(const std::string& pattern, int timeoutMs = 10000) const {
    std::regex re(pattern);
    for (int waited = 0; waited <= timeoutMs; waited += 20) {
      std::smatch m;
      std::string text = Log();
      if (std::regex_search(text, m, re)) return m[1].str();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }
  void Signal(int sig) {
    if (pid <= 0) return;
    ::kill(pid, sig);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Child() { Signal(SIGKILL); }
};

// A redis-server of the test's own: no persistence, so a restart starts empty, as a lost Redis would.
class RedisProcess {
 public:
  explicit RedisProcess(cluster_fs::path dir) : dir_(std::move(dir)) { process_.log = dir_ / "redis.log"; }
  bool Start() {
    const std::string program = OnPath("redis-server");
    if (program.empty()) return false;
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (port_ == 0 || attempt > 0) port_ = FreeTcpPort();
      process_.Spawn({program, "--port", std::to_string(port_), "--bind", "127.0.0.1", "--save", "", "--appendonly",
                      "no", "--dir", dir_.string()});
      if (Answers()) return true;
      process_.Signal(SIGKILL);
      if (restarting_) return false;  // the same port again, or the test's premise is gone
    }
    return false;
  }
  // Stops it; Start() afterwards comes back on the same port.
  void Stop() {
    process_.Signal(SIGTERM);
    restarting_ = true;
  }
  uint16_t Port() const { return port_; }
  std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
  std::optional<RedisReply> Call(const RedisCommand& command) {
    RedisLink link("127.0.0.1", port_, 1000);
    return link.Call(command);
  }

 private:
  bool Answers() {
    for (int i = 0; i < 250; ++i) {
      if (std::optional<RedisReply> pong = Call({"PING"}); pong && pong->text == "PONG") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  cluster_fs::path dir_;
  Child process_;
  uint16_t port_ = 0;
  bool restarting_ = false;
};

// One `carrom-rooms` node on free loopback ports, registered in the directory once Start() returns true.
class RoomNode {
 public:
  RoomNode(cluster_fs::path log) { process_.log = std::move(log); }
  // `webSocket`: with a WebSocket side too (WsPorts()).
  bool Start(const std::string& directoryUrl, int shards = 2, bool webSocket = false) {
    std::vector<std::string> args{std::string(CARROM_BINARY_DIR) + "/server/carrom-rooms", "--port", "0", "--shards",
                                  std::to_string(shards), "--directory", directoryUrl, "--metrics", "0"};
    if (webSocket) args.insert(args.end(), {"--ws-port", "0"});
    process_.Spawn(args);
    std::optional<std::string> ports = process_.Await(R"(event=serving .* ports=([0-9,]+))");
    if (webSocket) {
      std::optional<std::string> ws = process_.Await(R"(event=serving .* ws_ports=([0-9,]+))");
      if (!ws) return false;
      std::istringstream list(*ws);
      for (std::string p; std::getline(list, p, ',');) wsPorts_.push_back(static_cast<uint16_t>(std::stoi(p)));
    }
    std::optional<std::string> metrics = process_.Await(R"(event=metrics .* port=([0-9]+))");
    std::optional<std::string> id = process_.Await(R"(event=directory_up node=([0-9a-f]+))");
    if (!ports || !metrics || !id) return false;
    std::istringstream list(*ports);
    for (std::string p; std::getline(list, p, ',');) ports_.push_back(static_cast<uint16_t>(std::stoi(p)));
    metricsPort_ = static_cast<uint16_t>(std::stoi(*metrics));
    id_ = *id;
    return true;
  }
  void Kill() { process_.Signal(SIGKILL); }
  uint16_t Port() const { return ports_.front(); }
  const std::vector<uint16_t>& Ports() const { return ports_; }
  const std::vector<uint16_t>& WsPorts() const { return wsPorts_; }
  bool Holds(uint16_t port) const { return std::find(ports_.begin(), ports_.end(), port) != ports_.end(); }
  uint16_t MetricsPort() const { return metricsPort_; }
  const std::string& Id() const { return id_; }
  std::string Log() const { return process_.Log(); }

 private:
  Child process_;
  std::vector<uint16_t> ports_;
  std::vector<uint16_t> wsPorts_;
  uint16_t metricsPort_ = 0;
  std::string id_;
};

// GET http://127.0.0.1:port/path: the status code and the body; {0, ""} when nothing answers.
inline std::pair<int, std::string> HttpGet(uint16_t port, const std::string& path) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  timeval timeout{2, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  std::string response;
  if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (::send(s, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t n; (n = ::recv(s, buffer, sizeof buffer, 0)) > 0;) response.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(s);
  size_t space = response.find(' '), body = response.find("\r\n\r\n");
  if (space == std::string::npos || body == std::string::npos) return {0, ""};
  return {std::atoi(response.c_str() + space + 1), response.substr(body + 4)};
}

}  // namespace net::testing

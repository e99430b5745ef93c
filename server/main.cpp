// carrom-rooms: the room server, standalone. Runs until interrupted.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "net/server/room_server.h"

namespace {
// Set by the signal handlers and polled by main, because a handler may do little more than store
// to a flag of this type.
volatile std::sig_atomic_t gStop = 0;

int Usage() {
  std::fprintf(stderr, "usage: carrom-rooms --port P [--bind ADDR] [--shards N]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  net::ServerSettings settings;
  // hardware_concurrency() may return 0, so the lower bound keeps one shard: 1 thread gives 0 and
  // is raised to 1, 12 give 6, 32 are held to 8.
  settings.shards = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency() / 2)));
  bool havePort = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Options come in pairs, so one in last place without its value ends in the usage text.
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    if (arg == "--port") {
      long port = std::strtol(value, nullptr, 10);
      if (port < 1 || port > 65535) return Usage();
      settings.port = static_cast<uint16_t>(port);
      havePort = true;
    } else if (arg == "--bind") {
      settings.bindAddress = value;
    } else if (arg == "--shards") {
      settings.shards = std::atoi(value);
      if (settings.shards < 1 || settings.shards > 64) return Usage();
    } else {
      return Usage();
    }
  }
  if (!havePort) return Usage();
  auto server = net::RoomServer::Start(settings);
  if (!server) return 1;
  std::signal(SIGINT, [](int) { gStop = 1; });
  std::signal(SIGTERM, [](int) { gStop = 1; });
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Stopping here keeps the shutdown on the main thread, outside the signal handlers.
  server->Stop();
  return 0;
}

// carrom-rooms: the room server, standalone. Runs until interrupted.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "net/server/metrics_endpoint.h"
#include "net/server/room_server.h"

namespace {
// Set by the signal handlers and polled by main, because a handler may do little more than store
// to a flag of this type.
volatile std::sig_atomic_t gStop = 0;

int Usage() {
  std::fprintf(stderr,
               "usage: carrom-rooms --port P [--bind ADDR] [--shards N] [--directory redis://HOST:PORT]\n"
               "                    [--public-host HOST] [--metrics PORT] [--ws-port P]\n"
               "  --port 0, --ws-port 0 and --metrics 0 take free ports; the log line event=serving (ws_port=,\n"
               "  ws_ports= for the WebSocket side) and event=metrics tell them.\n"
               "  --ws-port also takes WebSocket connections (ws://HOST:P/), shard i on P + i.\n"
               "  --directory makes this server one node of many that share that Redis; --public-host is the\n"
               "  address players reach this node at (default: the bind address).\n");
  return 2;
}

bool ParsePort(const char* text, uint16_t& port) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<uint16_t>(value);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  net::ServerSettings settings;
  settings.shards = net::DefaultShards();
  bool havePort = false;
  std::string publicHost;
  int metricsPort = -1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    if (arg == "--port") {
      if (!ParsePort(value, settings.port)) return Usage();
      havePort = true;
    } else if (arg == "--ws-port") {
      uint16_t port = 0;
      if (!ParsePort(value, port)) return Usage();
      settings.wsPort = port;
    } else if (arg == "--bind") {
      settings.bindAddress = value;
    } else if (arg == "--shards") {
      settings.shards = std::atoi(value);
      if (settings.shards < 1 || settings.shards > 64) return Usage();
    } else if (arg == "--directory") {
      settings.directory.emplace();
      if (!net::ParseDirectoryUrl(value, *settings.directory)) return Usage();
    } else if (arg == "--public-host") {
      publicHost = value;
    } else if (arg == "--metrics") {
      uint16_t port = 0;
      if (!ParsePort(value, port)) return Usage();
      metricsPort = port;
    } else {
      return Usage();
    }
  }
  if (!havePort) return Usage();
  if (settings.directory) {
    // Players on other nodes are sent here: a wildcard bind is no address to send them to.
    if (publicHost.empty() && (settings.bindAddress == "0.0.0.0" || settings.bindAddress == "::")) {
      std::fprintf(stderr, "carrom-rooms: --directory with --bind %s needs --public-host\n",
                   settings.bindAddress.c_str());
      return 2;
    }
    settings.directory->publicHost = publicHost;
  }
  auto server = net::RoomServer::Start(settings);
  if (!server) return 1;
  std::unique_ptr<net::MetricsEndpoint> metrics;
  if (metricsPort >= 0) {
    metrics = net::MetricsEndpoint::Start(*server, settings.bindAddress, static_cast<uint16_t>(metricsPort));
    if (!metrics) return 1;
  }
  std::signal(SIGINT, [](int) { gStop = 1; });
  std::signal(SIGTERM, [](int) { gStop = 1; });
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  metrics.reset();
  server->Stop();
  return 0;
}

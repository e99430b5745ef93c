#pragma once
// The HTTP side of a room server for its operators, over CivetWeb: GET /metrics gives ServerMetrics, GET /health
// answers 200 while the server is Healthy() and 503 otherwise. Its threads only read the server's figures.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct mg_context;
struct mg_connection;

namespace net {

class RoomServer;

class MetricsEndpoint {
 public:
  // Listens on bindAddress:port (0: a free port); nullptr (logged) when it cannot. The server must outlive it.
  static std::unique_ptr<MetricsEndpoint> Start(const RoomServer& server, const std::string& bindAddress,
                                                uint16_t port);
  ~MetricsEndpoint();
  MetricsEndpoint(const MetricsEndpoint&) = delete;
  MetricsEndpoint& operator=(const MetricsEndpoint&) = delete;
  uint16_t Port() const { return port_; }

 private:
  explicit MetricsEndpoint(const RoomServer& server) : server_(server) {}
  static int Metrics(mg_connection* connection, void* self);
  static int Health(mg_connection* connection, void* self);
  double MessagesPerSecond();

  const RoomServer& server_;
  mg_context* context_ = nullptr;
  uint16_t port_ = 0;
  std::mutex rateMutex_;
  uint64_t lastMessages_ = 0;
  uint64_t lastReadUs_ = 0;
  double rate_ = 0;
};

}  // namespace net

#include "net/server/metrics_endpoint.h"

#include <civetweb.h>

#include <chrono>

#include "net/protocol/net_log.h"
#include "net/server/room_server.h"
#include "net/server/server_metrics.h"

namespace net {

namespace {
uint64_t NowUs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void Reply(mg_connection* connection, int status, const char* type, const std::string& body) {
  mg_printf(connection,
            "HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %zu\r\nCache-Control: no-store\r\n"
            "Connection: close\r\n\r\n",
            status, status == 200 ? "OK" : "Service Unavailable", type, body.size());
  mg_write(connection, body.data(), body.size());
}
}  // namespace

std::unique_ptr<MetricsEndpoint> MetricsEndpoint::Start(const RoomServer& server, const std::string& bindAddress,
                                                        uint16_t port) {
  static const unsigned kLibrary = mg_init_library(0);
  (void)kLibrary;
  std::unique_ptr<MetricsEndpoint> endpoint(new MetricsEndpoint(server));
  const std::string listen = bindAddress + ":" + std::to_string(port);
  // Two threads: scrapes are rare and cheap, and the endpoint must not compete with the shards.
  const char* options[] = {"listening_ports", listen.c_str(), "num_threads", "2", "request_timeout_ms", "5000",
                           nullptr};
  mg_callbacks callbacks{};
  endpoint->context_ = mg_start(&callbacks, nullptr, options);
  if (!endpoint->context_) {
    LogLine(LogLevel::Error, "event=metrics_failed listen=%s", listen.c_str());
    return nullptr;
  }
  mg_server_port ports[1]{};
  if (mg_get_server_ports(endpoint->context_, 1, ports) < 1) return nullptr;
  endpoint->port_ = static_cast<uint16_t>(ports[0].port);
  mg_set_request_handler(endpoint->context_, "/metrics$", &MetricsEndpoint::Metrics, endpoint.get());
  mg_set_request_handler(endpoint->context_, "/health$", &MetricsEndpoint::Health, endpoint.get());
  LogLine(LogLevel::Info, "event=metrics bind=%s port=%u", bindAddress.c_str(), endpoint->port_);
  return endpoint;
}

MetricsEndpoint::~MetricsEndpoint() {
  if (context_) mg_stop(context_);
}

double MetricsEndpoint::MessagesPerSecond() {
  std::lock_guard lock(rateMutex_);
  uint64_t now = NowUs(), messages = MessagesTaken(server_);
  // Readings closer than a second apart keep the last rate: too short a span says little.
  if (lastReadUs_ != 0 && now - lastReadUs_ >= 1000000)
    rate_ = static_cast<double>(messages - lastMessages_) * 1e6 / static_cast<double>(now - lastReadUs_);
  if (lastReadUs_ == 0 || now - lastReadUs_ >= 1000000) {
    lastReadUs_ = now;
    lastMessages_ = messages;
  }
  return rate_;
}

int MetricsEndpoint::Metrics(mg_connection* connection, void* self) {
  auto* endpoint = static_cast<MetricsEndpoint*>(self);
  Reply(connection, 200, "text/plain; version=0.0.4", ServerMetrics(endpoint->server_, endpoint->MessagesPerSecond()));
  return 200;
}

int MetricsEndpoint::Health(mg_connection* connection, void* self) {
  bool healthy = static_cast<MetricsEndpoint*>(self)->server_.Healthy();
  Reply(connection, healthy ? 200 : 503, "text/plain", healthy ? "ok\n" : "unavailable\n");
  return healthy ? 200 : 503;
}

}  // namespace net

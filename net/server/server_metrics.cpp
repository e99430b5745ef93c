#include "net/server/server_metrics.h"

#include <cstdio>

namespace net {

namespace {
// Label values, in the order of the enumerations they name.
constexpr const char* kRefusals[] = {"malformed",  "too_large",     "rate_limited",  "not_in_room",
                                     "spoofed_sender", "not_owner", "no_such_view",  "view_id_taken",
                                     "no_such_player", "too_many_properties", "too_many_views"};
static_assert(std::size(kRefusals) == static_cast<size_t>(Refusal::Last) + 1);
// By disconnect code; 0 is no code a server drops with.
constexpr const char* kDrops[] = {"", "server_closing", "too_slow", "no_hello", "server_full", "too_much"};
static_assert(std::size(kDrops) == kTooMuchCode + 1);

void Family(std::string& out, const char* name, const char* type, const char* help) {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

void Sample(std::string& out, const char* name, const std::string& labels, double value) {
  char line[256];
  std::snprintf(line, sizeof line, "%s%s%s%s %.17g\n", name, labels.empty() ? "" : "{", labels.c_str(),
                labels.empty() ? "" : "}", value);
  out += line;
}
}  // namespace

uint64_t MessagesTaken(const RoomServer& server) {
  uint64_t total = 0;
  for (const ShardStats* s : server.Stats()) total += s->messages.load(std::memory_order_relaxed);
  return total;
}

std::string ServerMetrics(const RoomServer& server, double messagesPerSecond) {
  const std::vector<const ShardStats*> shards = server.Stats();
  auto sum = [&](auto field) {
    double total = 0;
    for (const ShardStats* s : shards) total += static_cast<double>((s->*field).load(std::memory_order_relaxed));
    return total;
  };
  std::string out;
  Family(out, "carrom_up", "gauge", "1 while the node serves and reaches its directory (when it has one).");
  Sample(out, "carrom_up", "", server.Healthy() ? 1 : 0);
  Family(out, "carrom_rooms", "gauge", "Rooms held by this node.");
  Sample(out, "carrom_rooms", "", sum(&ShardStats::rooms));
  Family(out, "carrom_clients", "gauge", "Clients welcomed by this node.");
  Sample(out, "carrom_clients", "", static_cast<double>(server.Clients()));
  Family(out, "carrom_shard_clients", "gauge", "Clients welcomed by each shard.");
  for (size_t i = 0; i < shards.size(); ++i)
    Sample(out, "carrom_shard_clients", "shard=\"" + std::to_string(i) + "\"",
           static_cast<double>(server.Clients(static_cast<int>(i))));
  if (!server.WsPorts().empty()) {
    Family(out, "carrom_websocket_connections", "gauge", "WebSocket connections, upgraded or not.");
    Sample(out, "carrom_websocket_connections", "", sum(&ShardStats::wsConnections));
  }
  Family(out, "carrom_messages_total", "counter", "Messages taken from clients.");
  Sample(out, "carrom_messages_total", "", sum(&ShardStats::messages));
  Family(out, "carrom_messages_per_second", "gauge", "Messages taken from clients a second, since the last reading.");
  Sample(out, "carrom_messages_per_second", "", messagesPerSecond);
  Family(out, "carrom_queued_bytes", "gauge", "Bytes waiting to be sent to clients.");
  Sample(out, "carrom_queued_bytes", "", sum(&ShardStats::queuedBytes));
  Family(out, "carrom_redirects_total", "counter", "Clients sent to another node for their room.");
  Sample(out, "carrom_redirects_total", "", sum(&ShardStats::redirects));
  Family(out, "carrom_refusals_total", "counter", "Messages refused, by kind.");
  for (size_t k = 0; k < std::size(kRefusals); ++k) {
    double n = 0;
    for (const ShardStats* s : shards) n += static_cast<double>(s->refusals[k].load(std::memory_order_relaxed));
    Sample(out, "carrom_refusals_total", std::string("kind=\"") + kRefusals[k] + "\"", n);
  }
  Family(out, "carrom_dropped_clients_total", "counter", "Clients the node let go, by reason.");
  for (size_t k = 1; k < std::size(kDrops); ++k) {
    double n = 0;
    for (const ShardStats* s : shards) n += static_cast<double>(s->drops[k].load(std::memory_order_relaxed));
    Sample(out, "carrom_dropped_clients_total", std::string("reason=\"") + kDrops[k] + "\"", n);
  }
  if (const NodeDirectory* nodes = server.Nodes()) nodes->WriteMetrics(out);
  return out;
}

}  // namespace net

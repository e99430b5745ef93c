#pragma once
// A room server's figures in the Prometheus text format (version 0.0.4): rooms, clients, messages, refusals by
// kind, bytes queued, dropped clients by reason, redirects, and the node directory's calls and latency.
#include <string>

#include "net/server/room_server.h"

namespace net {

// messagesPerSecond: the rate the caller measured between two readings.
std::string ServerMetrics(const RoomServer& server, double messagesPerSecond);
// The messages the server's shards have taken so far.
uint64_t MessagesTaken(const RoomServer& server);

}  // namespace net

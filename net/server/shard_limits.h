#pragma once
// What one shard grants clients, in the Box2D definition style: every field has its default, and tests shrink them
// so that a limit shows with a handful of clients.
#include <cstddef>
#include <cstdint>

#include "net/protocol/limits.h"
#include "net/server/backoff.h"

namespace net {

struct ShardLimits {
  size_t maxRooms = kMaxRoomsPerShard;
  size_t maxClients = kMaxClientsPerShard;  // welcomed clients; past it a newcomer goes elsewhere or is told
  // ENet slots past maxClients, so that a full shard can still answer a newcomer instead of ignoring it.
  size_t handshakeSlots = 256;
  // Connections from one address, generous for players behind a shared address.
  size_t maxConnectionsPerAddress = 128;
  uint32_t helloTimeoutMs = 5000;  // a connection that has not said hello by then is dropped
  // A player of a closed room (a match under way) whose device has sent nothing this long is let go, so the
  // others hear that it left within about two seconds, not after ENet's own time-out of 5 to 30 s. A client in a
  // room with another player or a closed one pings every kMatchPingIntervalMs: this is six pings lost in a row.
  uint32_t matchSilenceMs = 1500;
  // Locate queries a shard answers per source address (each costs it a datagram each way, and no connection): a
  // few for every connection a shared address may make, and a bound on the addresses whose budgets are spent at
  // once (a forged flood of distinct addresses refills each within a fraction of a second).
  double locatesPerSourcePerSecond = 64;
  double locateSourceBurst = 256;
  size_t maxLocateSources = 1 << 16;
  size_t maxRoomsPerConnection = 4;  // live rooms a connection has created
  size_t maxRoomsPerAddress = 128;
  uint32_t maxRoomTtlMs = kMaxRoomTtlMs;  // empty-room and player lifetimes asked for are cut to this
  // What may wait to be sent to one client: past soft its unreliable traffic is dropped, past hard it is
  // disconnected as too slow.
  size_t softQueueBytes = 64 * 1024;
  size_t hardQueueBytes = 256 * 1024;
  // Bytes a second a connection and an address may send: past them the sending connection is let go, since what
  // is refused after ENet has taken it has cost the shard's thread all the same.
  double connectionBytesPerSecond = 64 * 1024;
  double connectionByteBurst = 256 * 1024;
  double addressBytesPerSecond = 1024 * 1024;
  double addressByteBurst = 1024 * 1024;
  // WebSocket connections: a message begun must end within this (a peer that starts one and never finishes holds
  // its buffer), and the kernel holds at most about this much for a reader that takes nothing, so that the queue's
  // bounds above tell, as they do of ENet's peers.
  uint32_t unfinishedMessageMs = 2000;
  int wsSendBufferBytes = 32 * 1024;
  // Named joins that miss (no such room, full, closed, taken, wrong seat token), per connection and per address:
  // a few a second, then backing off, so that nobody scans the four-digit private codes.
  BackoffOptions connectionMisses{1, 10, 1000, 300000};
  BackoffOptions addressMisses{2, 20, 1000, 300000};
};

}  // namespace net

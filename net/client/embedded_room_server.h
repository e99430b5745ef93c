#pragma once
// Where the game's RoomClient connects, and the embedded default: with no server address configured, the game
// runs the room server inside its own process on a loopback port, so two game windows on one machine can play
// each other without set-up. A second game process finds that port taken and connects to the first one's server.
#include <cstdint>
#include <optional>
#include <string>

namespace net {

struct RoomAddress {
  std::string host;
  uint16_t port = 0;
};

struct RoomServiceSettings {
  std::string address;                // "HOST:PORT" of a room server; empty: the embedded default
  uint16_t embeddedPort = 47810;      // the loopback port of the embedded server
};

// "HOST:PORT" with a port from 1 to 65535; nullopt otherwise.
std::optional<RoomAddress> ParseRoomAddress(const std::string& text);

// The address set in `settings`; nullopt, logged, when it does not parse.
std::optional<RoomAddress> ConfiguredRoomAddress(const RoomServiceSettings& settings);

// The address to connect to. With an address set, that address (nullopt, logged, when it does not parse). Else the
// embedded server on 127.0.0.1:embeddedPort, started on the first call (one shard, on a thread of this process,
// until exit); when another process already holds the port, its server is used. Thread-safe, idempotent. The page
// has no threads and so no embedded server: there it is nullopt (logged) without an address.
std::optional<RoomAddress> EnsureRoomServer(const RoomServiceSettings& settings);

}  // namespace net

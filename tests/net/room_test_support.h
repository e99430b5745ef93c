#pragma once
// Live-server helpers for the room service tests: a real RoomServer on a free loopback port, RoomClients whose
// callbacks are recorded, and a pump that drives the clients until a condition holds or a bound is reached.
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "net/client/room_client.h"
#include "net/server/room_server.h"

namespace net::testing {

// Time driven by hand, shared by a server's threads and the test.
struct ManualClock {
  std::atomic<uint64_t> ms{1000};
  ServerClock Server() {
    return [this] { return ms.load(); };
  }
  RoomClient::LocalClock Local() {
    return [this] { return static_cast<uint32_t>(ms.load()); };
  }
};

std::unique_ptr<RoomServer> StartServer(int shards = 1, ServerClock clock = {});

struct Recorder {
  explicit Recorder(std::string version = "carrom_v1", RoomClient::LocalClock clock = {});
  RoomClient client;
  int connected = 0, created = 0, joined = 0;
  std::vector<JoinError> joinFailures;
  std::vector<int32_t> entered, left, masters;
  std::vector<DisconnectCause> disconnects;
  std::vector<Refused> refusals;
  std::vector<Rpc> rpcs;
  std::vector<Event> events;
  std::vector<ViewInfo> instantiated;
  std::vector<int32_t> destroyed;
  std::vector<std::pair<int32_t, int32_t>> owners;  // view, new owner
  std::vector<std::pair<int32_t, ViewState>> streams;
  std::vector<Properties> roomChanges;
};

// Services the clients (the server runs on its own threads) until done() holds; gives up after a bounded number
// of rounds and returns done().
bool PumpUntil(std::initializer_list<Recorder*> clients, const std::function<bool()>& done);
// Connects each client to 127.0.0.1:port and waits for connectedToMaster.
bool ConnectAll(uint16_t port, std::initializer_list<Recorder*> clients);
// Runs op (a join of some kind) on the client and waits for its answer; true when it joined.
bool Join(Recorder& r, const std::function<bool(RoomClient&)>& op);
// Mutes the room service's log for the life of the object (refusal tests are noisy by design).
struct QuietLog {
  QuietLog();
  ~QuietLog();
};

}  // namespace net::testing

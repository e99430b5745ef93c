#pragma once
// Live-server helpers for the room service tests: a real RoomServer on a free loopback port, RoomClients whose
// callbacks are recorded, and a pump that drives the clients until a condition holds or a bound is reached.
#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/client/room_client.h"
#include "net/protocol/messages.h"
#include "net/server/room_server.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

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

// `webSocket`: with a WebSocket side on free ports too.
std::unique_ptr<RoomServer> StartServer(int shards = 1, ServerClock clock = {}, const ShardLimits& limits = {},
                                        bool webSocket = false);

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
// The messages a bare client has received, decoded.
struct Inbox {
  // The number of messages of kind M received so far.
  template <class M>
  size_t Count() const {
    return static_cast<size_t>(std::count_if(received.begin(), received.end(),
                                             [](const Message& m) { return std::holds_alternative<M>(m); }));
  }
  template <class M>
  const M& Last() const {
    for (auto it = received.rbegin(); it != received.rend(); ++it)
      if (const M* m = std::get_if<M>(&*it)) return *m;
    static const M none{};
    return none;
  }
  std::vector<Message> received;
};

// A bare ENet client that speaks the wire format itself, as an attacker would: nothing checks what it sends.
struct RawPeer : Inbox {
  // From `bindAddress` (a loopback address other than 127.0.0.1 makes another source), or any.
  explicit RawPeer(const char* bindAddress = nullptr);
  ~RawPeer();
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;
  // Connects to 127.0.0.1:port; false when the server does not answer within about timeoutMs.
  bool Connect(uint16_t port, uint32_t timeoutMs = 2000);
  // Connects and says hello; true once welcomed.
  bool Greet(uint16_t port, const std::string& version = "carrom_v1", const std::string& nickname = "raw");
  void Send(const Message& m, bool reliable = true);
  // Services the link until done() holds or a bounded number of rounds passed; returns done().
  bool PumpUntil(const std::function<bool()>& done);
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool connected = false;
  std::optional<uint32_t> disconnectData;  // set when the link went down, with the server's reason
};

// The next output of a std::mt19937_64 from the 312 before it (the last 312 of `outputs`): each output untempered
// gives a state word, and the generator's recurrence the next word from three of them.
uint64_t NextMt64(const std::vector<uint64_t>& outputs);

// Bytes this process holds on its heap now (the server under test runs in it).
size_t HeapBytes();

// Mutes the room service's log for the life of the object (refusal tests are noisy by design).
struct QuietLog {
  QuietLog();
  ~QuietLog();
};

}  // namespace net::testing

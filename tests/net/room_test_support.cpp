#include "room_test_support.h"

#include <enet/enet.h>
#include <malloc.h>

#include <chrono>
#include <thread>

#include "net/protocol/codec.h"
#include "net/protocol/enet_init.h"
#include "net/protocol/net_log.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace net::testing {

namespace {
constexpr int kMaxRounds = 4000;  // of about a millisecond each
}

std::unique_ptr<RoomServer> StartServer(int shards, ServerClock clock, const ShardLimits& limits, bool webSocket) {
  ServerSettings settings;
  if (webSocket) settings.wsPort = 0;
  settings.shards = shards;
  settings.clock = std::move(clock);
  settings.limits = limits;
  return RoomServer::Start(settings);
}

// The callbacks capture this, so a Recorder must stay where it was built.
Recorder::Recorder(std::string version, RoomClient::LocalClock clock) : client(std::move(clock)) {
  client.SetGameVersion(std::move(version));
  RoomCallbacks& cb = client.callbacks;
  cb.connectedToMaster = [this] { ++connected; };
  cb.createdRoom = [this] { ++created; };
  cb.joinedRoom = [this] { ++joined; };
  cb.joinFailed = [this](JoinError e) { joinFailures.push_back(e); };
  cb.playerEntered = [this](const Player& p) { entered.push_back(p.actor); };
  cb.playerLeft = [this](const Player& p) { left.push_back(p.actor); };
  cb.masterSwitched = [this](int32_t m) { masters.push_back(m); };
  cb.disconnected = [this](DisconnectCause c) { disconnects.push_back(c); };
  cb.refused = [this](const Refused& r) { refusals.push_back(r); };
  cb.rpc = [this](const Rpc& r) { rpcs.push_back(r); };
  cb.event = [this](const Event& e) { events.push_back(e); };
  cb.instantiated = [this](const ViewInfo& v) { instantiated.push_back(v); };
  cb.destroyed = [this](int32_t v) { destroyed.push_back(v); };
  cb.ownershipChanged = [this](int32_t v, int32_t o) { owners.emplace_back(v, o); };
  cb.streamed = [this](int32_t sender, const ViewState& s) { streams.emplace_back(sender, s); };
  cb.roomPropertiesChanged = [this](const Properties& p) { roomChanges.push_back(p); };
}

bool PumpUntil(std::initializer_list<Recorder*> clients, const std::function<bool()>& done) {
  for (int round = 0; round < kMaxRounds && !done(); ++round) {
    for (Recorder* r : clients) r->client.Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked again because the last round may have met the condition; done() must therefore bear
  // repeated calls.
  return done();
}

bool ConnectAll(uint16_t port, std::initializer_list<Recorder*> clients) {
  for (Recorder* r : clients)
    if (!r->client.Connect("127.0.0.1", port)) return false;
  return PumpUntil(clients, [&] {
    for (Recorder* r : clients)
      if (r->connected == 0) return false;
    return true;
  });
}

bool Join(Recorder& r, const std::function<bool(RoomClient&)>& op) {
  // Both readings precede op, so an earlier answer is not taken for this one: with joined at 1,
  // only 2 counts.
  int joined = r.joined;
  size_t failures = r.joinFailures.size();
  if (!op(r.client)) return false;
  PumpUntil({&r}, [&] { return r.joined > joined || r.joinFailures.size() > failures; });
  return r.joined > joined;
}

RawPeer::RawPeer(const char* bindAddress) {
  EnsureEnet();
  ENetAddress from{};
  if (bindAddress) enet_address_set_host_ip(&from, bindAddress);
  host = enet_host_create(bindAddress ? &from : nullptr, 1, kChannelCount, 0, 0);
}

RawPeer::~RawPeer() {
  // The peer lives inside the host, so the goodbye has to go out before the host is destroyed.
  if (peer && connected) enet_peer_disconnect_now(peer, 0);
  if (host) enet_host_destroy(host);
}

bool RawPeer::Connect(uint16_t port, uint32_t timeoutMs) {
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  peer = enet_host_connect(host, &address, kChannelCount, 0);
  if (!peer) return false;
  // With minimum and maximum equal, ENet abandons an unanswered connect after about timeoutMs and
  // reports a disconnect, which ends the wait below.
  enet_peer_timeout(peer, 4, timeoutMs, timeoutMs);
  if (!PumpUntil([&] { return connected || disconnectData; }) || !connected) return false;
  enet_peer_timeout(peer, 0, 0, 0);  // ENet's own once connected: a peer may pause for a while
  return true;
}

bool RawPeer::Greet(uint16_t port, const std::string& version, const std::string& nickname) {
  if (!Connect(port)) return false;
  Send(Hello{version, nickname, true});
  PumpUntil([&] { return Count<Welcome>() + Count<Refused>() > 0 || disconnectData; });
  return Count<Welcome>() > 0;
}

void RawPeer::Send(const Message& m, bool reliable) {
  std::vector<uint8_t> bytes = Encode(m);
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  // ENet owns the packet only once the send succeeds; after a failure it is still ours to free.
  if (enet_peer_send(peer, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0) enet_packet_destroy(packet);
  enet_host_flush(host);
}

bool RawPeer::PumpUntil(const std::function<bool()>& done) {
  for (int round = 0; round < kMaxRounds && !done(); ++round) {
    ENetEvent event;
    // Drains all waiting events before done() is asked again, so several messages may have arrived
    // by the time a condition is seen to hold.
    while (enet_host_service(host, &event, 1) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      // A reason of 0 still fills the optional, so its presence alone marks the link as down.
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) connected = false, disconnectData = event.data;
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        if (std::optional<Message> m = Decode(event.packet->data, event.packet->dataLength))
          received.push_back(std::move(*m));
        enet_packet_destroy(event.packet);
      }
    }
  }
  return done();
}

// Needs at least 312 outputs, or the index in word() wraps below zero.
uint64_t NextMt64(const std::vector<uint64_t>& outputs) {
  auto untemper = [](uint64_t y) {
    // A shift of more than half the word is its own inverse, so one xor undoes this step and the
    // next.
    y ^= y >> 43;
    y ^= (y << 37) & 0xFFF7EEE000000000ull;
    uint64_t x = y;
    // The low 17 bits are right at the start and each pass settles 17 more: 34, 51, then all 64.
    for (int i = 0; i < 4; ++i) x = y ^ ((x << 17) & 0x71D67FFFEDA60000ull);
    y = x;
    // The same from the top, 29 bits at a time.
    for (int i = 0; i < 3; ++i) x = y ^ ((x >> 29) & 0x5555555555555555ull);
    return x;
  };
  auto word = [&](size_t i) { return untemper(outputs[outputs.size() - 312 + i]); };
  // Joins the upper 33 bits of the oldest word to the lower 31 of its successor; for 350 outputs
  // these come from outputs[38] and outputs[39].
  uint64_t y = (word(0) & 0xFFFFFFFF80000000ull) | (word(1) & 0x7FFFFFFFull);
  uint64_t next = word(156) ^ (y >> 1) ^ ((y & 1) ? 0xB5026F5AA96619E9ull : 0);
  // Tempers the new state word, applying in forward order the four steps that untemper reverses.
  next ^= (next >> 29) & 0x5555555555555555ull;
  next ^= (next << 17) & 0x71D67FFFEDA60000ull;
  next ^= (next << 37) & 0xFFF7EEE000000000ull;
  return next ^ (next >> 43);
}

size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // large blocks are mapped on their own
#endif
}

QuietLog::QuietLog() {
  SetLogSink([](LogLevel, const std::string&) {});
}
// Installs an empty sink, not the one that was set before the object was built.
QuietLog::~QuietLog() { SetLogSink({}); }

}  // namespace net::testing

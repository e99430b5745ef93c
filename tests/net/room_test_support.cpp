#include "room_test_support.h"

#include <chrono>
#include <thread>

#include "net/protocol/net_log.h"

namespace net::testing {

namespace {
constexpr int kMaxRounds = 4000;  // of about a millisecond each
}

std::unique_ptr<RoomServer> StartServer(int shards, ServerClock clock) {
  ServerSettings settings;
  settings.shards = shards;
  settings.clock = std::move(clock);
  return RoomServer::Start(settings);
}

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
  int joined = r.joined;
  size_t failures = r.joinFailures.size();
  if (!op(r.client)) return false;
  PumpUntil({&r}, [&] { return r.joined > joined || r.joinFailures.size() > failures; });
  return r.joined > joined;
}

QuietLog::QuietLog() {
  SetLogSink([](LogLevel, const std::string&) {});
}
QuietLog::~QuietLog() { SetLogSink({}); }

}  // namespace net::testing

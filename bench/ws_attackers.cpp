// The attackers of the room service's WebSocket side (attackers.h), speaking frames themselves through the raw
// WebSocket client of the room tests.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "attackers.h"
#include "net/protocol/limits.h"
#include "tests/net/room_test_support.h"
#include "tests/net/ws_test_client.h"

namespace attack {

namespace {
using namespace net;
using net::testing::RawPeer;
using net::testing::WsTestClient;
using Clock = std::chrono::steady_clock;
constexpr const char* kFrom = "127.0.0.2";
constexpr uint8_t kContinuation = 0x0, kText = 0x1, kBinary = 0x2, kReserved = 0x3;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }
std::vector<uint8_t> Bytes(size_t n) { return std::vector<uint8_t>(n, 'x'); }

// Polls every link once, without waiting; drops the messages they brought.
void PollAll(std::vector<std::unique_ptr<WsTestClient>>& links) {
  for (auto& l : links) {
    l->Poll(0);
    l->received.clear();
  }
}
}  // namespace

Figures WsBrokenFrames(const Server& t) {
  double made = 0, closed = 0;
  auto start = Clock::now();
  for (int n = 0; Since(start) < t.seconds; ++n) {
    WsTestClient c(kFrom);
    if (!c.Greet(t.wsPorts[0])) continue;
    ++made;
    switch (n % 5) {
      case 0: c.SendFrame(kBinary, Bytes(kMaxMessageBytes + 1)); break;
      case 1: c.SendFrame(kBinary, Bytes(10), true, uint64_t{1} << 50); break;
      case 2:
        for (uint8_t op : {kBinary, kContinuation, kContinuation}) c.SendFrame(op, Bytes(2000), false);
        break;
      case 3: c.SendFrame(kReserved, Bytes(4)); break;
      case 4: c.SendFrame(kText, Bytes(8)); break;
    }
    closed += c.PumpUntilClosed();
  }
  return {made, closed, 0, 0};
}

Figures WsUnfinishedMessages(const Server& t) {
  constexpr size_t kLinks = 100;
  std::vector<std::unique_ptr<WsTestClient>> links;
  double made = 0, closed = 0;
  auto begin = [&](std::unique_ptr<WsTestClient>& l) {
    l = std::make_unique<WsTestClient>(kFrom);
    if (!l->Greet(t.wsPorts[0])) return;
    l->SendFrame(kBinary, Bytes(kMaxMessageBytes - 96), false);  // and never the rest
    ++made;
  };
  links.resize(kLinks);
  for (auto& l : links) begin(l);
  for (auto start = Clock::now(); Since(start) < t.seconds;) {
    PollAll(links);
    for (auto& l : links)
      if (l->closed) ++closed, begin(l);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {made, closed, 0, 0};
}

Figures WsSlowReader(const Server& t) {
  RawPeer sender(kFrom);
  WsTestClient slow(kFrom, 4096);
  if (!sender.Greet(t.ports[0]) || !slow.Greet(t.wsPorts[0])) return {};
  sender.Send(CreateRoom{"wsflood", {2}});
  if (!sender.PumpUntil([&] { return sender.Count<Joined>() == 1; })) return {};
  slow.Send(JoinRoom{"wsflood"});
  if (!slow.PumpUntil([&] { return slow.Count<Joined>() == 1; })) return {};
  const ValueList chunk(4, std::string(990, 'x'));
  auto start = Clock::now();
  double sent = 0, droppedAfter = -1;
  while (Since(start) < t.seconds) {
    while (sent < 15 * Since(start)) {
      sender.Send(Rpc{1, 1, "Big", Target::Others, 0, chunk});
      ++sent;
    }
    int rounds = 0;
    sender.PumpUntil([&] { return rounds++ > 0; });
    if (sender.Count<PlayerLeft>() > 0 && droppedAfter < 0) droppedAfter = Since(start);
    sender.received.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  slow.PumpUntilClosed();
  return {slow.closed ? double(slow.closeCode.value_or(0)) : -1,
          sender.disconnectData ? double(*sender.disconnectData) : -1, sent, droppedAfter};
}

Figures WsConnectionFlood(const Server& t) {
  constexpr int kAddresses = 12, kPerAddress = 160;
  const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";  // never ended
  std::vector<std::unique_ptr<WsTestClient>> links(kAddresses * kPerAddress);
  double attempts = 0, closed = 0, most = 0;
  auto open = [&](size_t i) {
    const std::string from = "127.0.0." + std::to_string(10 + i / kPerAddress);
    links[i] = std::make_unique<WsTestClient>(from.c_str());
    ++attempts;
    if (i % 2 == 0) links[i]->Open(t.wsPorts[0]);
    else if (links[i]->Dial(t.wsPorts[0])) links[i]->SendBytes({request.begin(), request.end()});
  };
  for (size_t i = 0; i < links.size(); ++i) open(i);
  for (auto start = Clock::now(); Since(start) < t.seconds;) {
    PollAll(links);
    double live = 0;
    for (size_t i = 0; i < links.size(); ++i) {
      if (!links[i]->closed) {
        ++live;
        continue;
      }
      ++closed;
      open(i);  // and straight back
    }
    most = std::max(most, live);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {most, closed, attempts, 0};
}

}  // namespace attack

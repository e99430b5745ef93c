#include "ws_test_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "net/protocol/codec.h"

namespace net::testing {

namespace {
constexpr int kMaxRounds = 4000;  // of about a millisecond each
constexpr uint8_t kBinary = 0x2, kClose = 0x8, kPing = 0x9, kPong = 0xA;
}  // namespace

WsTestClient::WsTestClient(const char* bindAddress, int receiveBuffer) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  if (bindAddress) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, bindAddress, &from.sin_addr);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from);
  }
}

WsTestClient::~WsTestClient() { ::close(fd_); }

bool WsTestClient::Dial(uint16_t port) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  return ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
}

bool WsTestClient::Open(uint16_t port, const std::string& path) {
  if (!Dial(port)) return false;
  std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  SendBytes({request.begin(), request.end()});
  std::string answer;
  for (int round = 0; round < kMaxRounds && answer.find("\r\n\r\n") == std::string::npos; ++round) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 1) <= 0) continue;
    char c;  // byte by byte, so that no frame after the answer is taken with it
    if (::recv(fd_, &c, 1, 0) != 1) break;
    answer += c;
  }
  if (answer.size() > 12) status = std::atoi(answer.c_str() + 9);  // "HTTP/1.1 101 ..."
  return status == 101;
}

bool WsTestClient::Greet(uint16_t port, const std::string& version, const std::string& nickname) {
  if (!Open(port)) return false;
  Send(Hello{version, nickname, true});
  PumpUntil([&] { return Count<Welcome>() + Count<Refused>() > 0 || closed; });
  return Count<Welcome>() > 0;
}

void WsTestClient::SendBytes(const std::vector<uint8_t>& bytes) {
  ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void WsTestClient::SendFrame(uint8_t opcode, const std::vector<uint8_t>& payload, bool fin,
                             std::optional<uint64_t> announced) {
  uint64_t length = announced.value_or(payload.size());
  const int extra = length < 126 ? 0 : length <= 0xffff ? 2 : 8;  // bytes of length after the first
  std::vector<uint8_t> frame;
  frame.reserve(14 + payload.size());
  frame.push_back(static_cast<uint8_t>((fin ? 0x80 : 0) | opcode));
  frame.push_back(static_cast<uint8_t>(0x80 | (extra == 0 ? length : extra == 2 ? 126 : 127)));
  for (int i = extra - 1; i >= 0; --i) frame.push_back(static_cast<uint8_t>(length >> (8 * i)));
  static std::mt19937 random(7);
  uint8_t mask[4];
  for (uint8_t& m : mask) frame.push_back(m = static_cast<uint8_t>(random()));
  for (size_t i = 0; i < payload.size(); ++i) frame.push_back(payload[i] ^ mask[i % 4]);
  SendBytes(frame);
}

void WsTestClient::Send(const Message& m) { SendFrame(kBinary, Encode(m)); }

bool WsTestClient::Poll(int waitMs) {
  pollfd p{fd_, POLLIN, 0};
  if (closed || ::poll(&p, 1, waitMs) <= 0) return !closed;
  uint8_t chunk[65536];
  ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
  if (got <= 0) {
    closed = true;
    return false;
  }
  in_.insert(in_.end(), chunk, chunk + got);
  ReadFrames();
  return true;
}

bool WsTestClient::PumpUntil(const std::function<bool()>& done) {
  for (int round = 0; round < kMaxRounds && !done() && Poll(); ++round) {
  }
  return done();
}

bool PumpUntil(std::initializer_list<Recorder*> natives, std::initializer_list<WsTestClient*> webs,
               const std::function<bool()>& done) {
  for (int round = 0; round < kMaxRounds && !done(); ++round) {
    for (Recorder* r : natives) r->client.Service();
    for (WsTestClient* w : webs) w->Poll();
    if (webs.size() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

void WsTestClient::ReadFrames() {
  for (;;) {
    if (in_.size() < 2) return;
    uint8_t opcode = in_[0] & 0x0f;
    uint64_t length = in_[1] & 0x7f;
    size_t header = 2;
    if (length == 126 || length == 127) {
      size_t bytes = length == 126 ? 2 : 8;
      if (in_.size() < 2 + bytes) return;
      length = 0;
      for (size_t i = 0; i < bytes; ++i) length = length << 8 | in_[2 + i];
      header += bytes;
    }
    if (in_.size() < header + length) return;
    std::vector<uint8_t> payload(in_.begin() + static_cast<long>(header),
                                 in_.begin() + static_cast<long>(header + length));
    in_.erase(in_.begin(), in_.begin() + static_cast<long>(header + length));
    if (opcode == kBinary) {
      if (std::optional<Message> m = Decode(payload.data(), payload.size())) received.push_back(std::move(*m));
    } else if (opcode == kClose) {
      closeCode = payload.size() >= 2 ? static_cast<uint16_t>(payload[0] << 8 | payload[1]) : 0;
      SendFrame(kClose, payload);  // the answer Beast waits for before it shuts the link
    } else if (opcode == kPing) {
      SendFrame(kPong, payload);
    } else if (opcode == kPong) {
      ++pongs;
    }
  }
}

bool MixedRoom::Open(const RoomServer& server, const std::string& name) {
  if (!ConnectAll(server.Port(), {&native}) || !Join(native, [&](RoomClient& c) { return c.CreateRoom(name, {2}); }))
    return false;
  if (!web.Greet(server.WsPorts()[0])) return false;
  web.Send(JoinRoom{name});
  if (!web.PumpUntil([&] { return web.Count<Joined>() == 1; })) return false;
  webActor = web.Last<Joined>().actor;
  return PumpUntil({&native}, {&web}, [&] { return native.client.Players().size() == 2; });
}

bool MixedRoom::Exchange(int calls) {
  constexpr int32_t kView = 1;
  const size_t before = native.rpcs.size(), heard = web.Count<Rpc>();
  for (int i = 0; i < calls; ++i) {
    native.client.SendRpc(kView, "Tick", Target::Others, {int32_t{i}});
    web.Send(Rpc{webActor, kView, "Tock", Target::Others, 0, {int32_t{i}}});
  }
  const size_t n = static_cast<size_t>(calls);
  return PumpUntil({&native}, {&web},
                   [&] { return native.rpcs.size() == before + n && web.Count<Rpc>() == heard + n; }) &&
         native.disconnects.empty() && !web.closed;
}

}  // namespace net::testing

#pragma once
// A WebSocket client over a plain TCP socket for the room service's tests: it writes the upgrade request and the
// frames itself, so that a test can send what no honest client would (broken frames, a request never finished) as
// well as the room protocol's messages, one binary frame each.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/messages.h"
#include "room_test_support.h"

namespace net::testing {

struct WsTestClient : Inbox {
  // From `bindAddress` (a loopback address other than 127.0.0.1 makes another source), or any. `receiveBuffer`: the
  // socket's receive buffer in bytes (0: the system's), small for a reader that takes nothing.
  explicit WsTestClient(const char* bindAddress = nullptr, int receiveBuffer = 0);
  ~WsTestClient();
  WsTestClient(const WsTestClient&) = delete;
  WsTestClient& operator=(const WsTestClient&) = delete;

  bool Dial(uint16_t port);  // the TCP connection alone
  // Dials and asks for the upgrade at `path`; true on "101 Switching Protocols" (status holds the answer's code).
  bool Open(uint16_t port, const std::string& path = "/");
  // Opens and says hello; true once welcomed.
  bool Greet(uint16_t port, const std::string& version = "carrom_v1", const std::string& nickname = "web");
  void SendBytes(const std::vector<uint8_t>& bytes);
  // One masked frame, as a client sends them; `announced` overrides the length its header gives.
  void SendFrame(uint8_t opcode, const std::vector<uint8_t>& payload, bool fin = true,
                 std::optional<uint64_t> announced = {});
  void Send(const Message& m);  // a binary frame
  // Reads what has come within waitMs, answering pings; false once the link has ended.
  bool Poll(int waitMs = 1);
  int Fd() const { return fd_; }
  // Polls until done() holds, the link ends or a bounded number of rounds passed; returns done().
  bool PumpUntil(const std::function<bool()>& done);
  bool PumpUntilClosed() {
    return PumpUntil([&] { return closed; });
  }
  // The server's close code once it closed with one; `closed` once the TCP link ended.
  std::optional<uint16_t> closeCode;
  bool closed = false;
  int status = 0;
  int pongs = 0;

 private:
  void ReadFrames();
  int fd_ = -1;
  std::vector<uint8_t> in_;
};

// Services native clients and polls WebSocket ones until done() holds; bounded like the others; returns done().
bool PumpUntil(std::initializer_list<Recorder*> natives, std::initializer_list<WsTestClient*> webs,
               const std::function<bool()>& done);

// A room that a native and a web player share, whose traffic a test checks after an attack: Exchange() sends calls
// both ways and is true when every one arrived and neither link went down.
struct MixedRoom {
  bool Open(const RoomServer& server, const std::string& name = "victim");
  bool Exchange(int calls);
  Recorder native;
  WsTestClient web;
  int32_t webActor = 0;
};

}  // namespace net::testing

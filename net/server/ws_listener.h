#pragma once
// A shard's WebSocket side: a TCP listener whose connections (ws_link.h) become clients of the shard beside its
// ENet peers. It has no thread of its own: the shard's thread runs everything in it through Wait() and Sweep().
#include <cstdint>
#include <memory>
#include <string>

#include "net/server/server_clock.h"
#include "net/server/ws_peer.h"

namespace net {

struct WsListenerSettings {
  ServerClock clock;
  uint32_t unfinishedMessageMs = 0;  // a message begun must end within this, or its link is closed
  int sendBufferBytes = 0;           // the kernel's send buffer of each connection
};

class WsListener {
 public:
  // Listens on address:port (0: a free one); nullptr (logged) when it cannot. `wakeFd` is the shard's ENet socket,
  // whose datagrams end a Wait() as WebSocket traffic does.
  static std::unique_ptr<WsListener> Bind(const std::string& address, uint16_t port, int wakeFd,
                                          WsListenerSettings settings, WsEvents events);
  ~WsListener();
  WsListener(const WsListener&) = delete;
  WsListener& operator=(const WsListener&) = delete;

  uint16_t Port() const;
  // Waits up to timeoutMs for WebSocket traffic or a datagram on wakeFd, and handles all the WebSocket work ready.
  void Wait(uint32_t timeoutMs);
  // Closes the links whose message stayed unfinished, or whose close went unanswered, too long.
  void Sweep(uint64_t nowMs);
  // Runs the closes under way (at shutdown) until they end or timeoutMs passed.
  void Drain(uint32_t timeoutMs);

 private:
  struct State;
  explicit WsListener(std::unique_ptr<State> state);
  void Accept();
  std::unique_ptr<State> state_;
};

}  // namespace net

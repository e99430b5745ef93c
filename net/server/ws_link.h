#pragma once
// One WebSocket connection of a listener (Boost.Beast over a plain TCP socket): reads the upgrade request (path "/"
// only), then whole binary messages of at most kMaxMessageBytes, and writes what the shard queues, one frame per
// message. A text frame, a frame Beast finds broken (a bad opcode, a message too large) or a message left unfinished
// for too long closes it, and so do pings past a few a second. Owned by its listener's registry and by its pending
// operations; driven by one thread.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

#include "net/server/server_clock.h"
#include "net/server/token_bucket.h"
#include "net/server/ws_peer.h"

namespace net {

class WsLink;

// What the links of one listener share.
struct WsLinkShared {
  WsEvents events;
  ServerClock clock;
  uint32_t unfinishedMessageMs = 0;
  std::unordered_map<WsLink*, std::shared_ptr<WsLink>> links;  // the live ones
};

class WsLink final : public WsPeer, public std::enable_shared_from_this<WsLink> {
 public:
  WsLink(boost::asio::ip::tcp::socket socket, uint32_t host, WsLinkShared& shared);
  ~WsLink() override;
  WsLink(const WsLink&) = delete;
  WsLink& operator=(const WsLink&) = delete;
  void Start();  // reads the upgrade request
  // Closes a link whose message stayed unfinished too long, or whose close the peer never answered.
  void Sweep(uint64_t nowMs);
  void Finish();  // the socket closed at once, out of the registry; what is pending completes, aborted

  uint32_t Host() const override { return host_; }
  bool Send(ENetPacket* packet) override;
  size_t QueuedBytes() const override { return queuedBytes_; }
  void Close(uint32_t reason) override;

 private:
  void OnRequest(boost::beast::error_code ec);
  void Refuse(boost::beast::http::status status);
  void OnAccepted(boost::beast::error_code ec);
  void Read();
  void OnRead(boost::beast::error_code ec);
  void Write();
  void OnWrite(boost::beast::error_code ec);
  void Fail(boost::beast::websocket::close_code code);  // tells the shard, then closes
  void CloseWith(uint16_t code);
  void StartClose();
  void Discard();  // the queue, but the packet being written
  void PopFront();

  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws_;
  const uint32_t host_;
  WsLinkShared& shared_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> request_;
  boost::beast::http::response<boost::beast::http::string_body> refusal_;
  std::deque<ENetPacket*> queue_;
  size_t queuedBytes_ = 0;
  std::optional<uint64_t> unfinishedSinceMs_;  // a message has begun and not ended
  TokenBucket controls_;  // pings and pongs: each costs a frame back, and none counts as a message
  uint64_t closeByMs_ = 0;
  uint16_t closeCode_ = 0;
  bool open_ = false;     // upgraded
  bool writing_ = false;  // the queue's front is being written
  bool closing_ = false;  // Close() or Fail(): reads nothing more, sends nothing more
  bool finished_ = false;
  bool tooManyControls_ = false;  // seen in the middle of a read, acted on when it completes or at the sweep
};

}  // namespace net

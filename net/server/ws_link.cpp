#include "net/server/ws_link.h"

#include <enet/enet.h>

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket.hpp>

#include "net/protocol/limits.h"

namespace net {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {
constexpr size_t kMaxRequestBytes = 4096;  // the upgrade request's header
constexpr uint32_t kCloseGraceMs = 1000;   // for the peer to answer a close, or to take what blocks it
constexpr uint16_t kReasonCodeBase = 4000;
// A browser pings seldom if at all; a flood of pings would make this thread answer each.
constexpr double kControlFramesPerSecond = 20, kControlFrameBurst = 60;

void Release(ENetPacket* packet) {
  if (--packet->referenceCount == 0) enet_packet_destroy(packet);
}
}  // namespace

WsLink::WsLink(boost::asio::ip::tcp::socket socket, uint32_t host, WsLinkShared& shared)
    : ws_(std::move(socket)),
      host_(host),
      shared_(shared),
      buffer_(kMaxMessageBytes),
      controls_(kControlFramesPerSecond, kControlFrameBurst) {}

WsLink::~WsLink() {
  for (ENetPacket* packet : queue_) Release(packet);  // a write cut short when the listener went
}

void WsLink::Start() {
  request_.emplace();
  request_->header_limit(kMaxRequestBytes);
  request_->body_limit(0);
  http::async_read(ws_.next_layer(), buffer_, *request_,
                   [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRequest(ec); });
}

void WsLink::OnRequest(beast::error_code ec) {
  if (finished_ || closing_) return;
  if (ec) return Fail(websocket::close_code::none);
  const auto& request = request_->get();
  if (request.target() != "/") return Refuse(http::status::not_found);
  if (!websocket::is_upgrade(request)) return Refuse(http::status::upgrade_required);
  ws_.read_message_max(kMaxMessageBytes);
  ws_.auto_fragment(false);  // one frame per message, as the page reads them
  ws_.binary(true);
  ws_.control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind != websocket::frame_type::close && !controls_.Take(shared_.clock())) tooManyControls_ = true;
  });
  ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) { self->OnAccepted(ec); });
}

void WsLink::Refuse(http::status status) {
  shared_.events.closed(*this);
  closing_ = true;
  closeByMs_ = shared_.clock() + kCloseGraceMs;
  refusal_ = {status, 11};
  refusal_.set(http::field::connection, "close");
  refusal_.prepare_payload();
  http::async_write(ws_.next_layer(), refusal_,
                    [self = shared_from_this()](beast::error_code, size_t) { self->Finish(); });
}

void WsLink::OnAccepted(beast::error_code ec) {
  if (finished_ || closing_) return;
  if (ec) return Fail(websocket::close_code::none);
  open_ = true;
  buffer_.clear();
  Read();
}

void WsLink::Read() {
  ws_.async_read_some(buffer_, kMaxMessageBytes,
                      [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
}

void WsLink::OnRead(beast::error_code ec) {
  if (finished_ || closing_) return;
  // Beast has answered a broken frame with its close already; a link the peer closed or cut is simply gone.
  if (ec) return Fail(websocket::close_code::none);
  if (tooManyControls_) return Fail(websocket::close_code::policy_error);
  if (!ws_.is_message_done()) {
    if (!unfinishedSinceMs_) unfinishedSinceMs_ = shared_.clock();
    return Read();
  }
  unfinishedSinceMs_.reset();
  if (ws_.got_text()) return Fail(websocket::close_code::unknown_data);
  auto bytes = buffer_.data();
  shared_.events.received(*this, static_cast<const uint8_t*>(bytes.data()), bytes.size());
  buffer_.clear();
  if (!closing_) Read();
}

void WsLink::Sweep(uint64_t nowMs) {
  if (finished_) return;
  if (closing_ && nowMs >= closeByMs_) return Finish();
  // Beast answers pings within a read that goes on: a flood of them alone ends no read, so it is acted on here.
  bool unfinished = unfinishedSinceMs_ && nowMs - *unfinishedSinceMs_ >= shared_.unfinishedMessageMs;
  if (!closing_ && (tooManyControls_ || unfinished)) Fail(websocket::close_code::policy_error);
}

bool WsLink::Send(ENetPacket* packet) {
  if (closing_ || finished_) return false;
  ++packet->referenceCount;
  queue_.push_back(packet);
  queuedBytes_ += packet->dataLength;
  if (open_ && !writing_) Write();
  return true;
}

void WsLink::Write() {
  writing_ = true;
  ENetPacket* packet = queue_.front();
  ws_.async_write(boost::asio::buffer(packet->data, packet->dataLength),
                  [self = shared_from_this()](beast::error_code ec, size_t) { self->OnWrite(ec); });
}

void WsLink::OnWrite(beast::error_code ec) {
  writing_ = false;
  PopFront();
  if (finished_) return;
  if (ec) return closing_ ? Finish() : Fail(websocket::close_code::none);
  if (closing_) return StartClose();
  if (!queue_.empty()) Write();
}

void WsLink::PopFront() {
  ENetPacket* packet = queue_.front();
  queue_.pop_front();
  queuedBytes_ -= packet->dataLength;
  Release(packet);
}

void WsLink::Close(uint32_t reason) {
  CloseWith(reason == 0 ? static_cast<uint16_t>(websocket::close_code::normal)
                        : static_cast<uint16_t>(kReasonCodeBase + reason));
}

void WsLink::Fail(websocket::close_code code) {
  shared_.events.closed(*this);
  CloseWith(static_cast<uint16_t>(code));
}

void WsLink::CloseWith(uint16_t code) {
  if (closing_ || finished_) return;
  closing_ = true;
  closeCode_ = code;
  closeByMs_ = shared_.clock() + kCloseGraceMs;
  Discard();
  if (!open_ || code == websocket::close_code::none) return Finish();
  if (!writing_) StartClose();
}

void WsLink::StartClose() {
  // Beast sends the close frame, waits for the peer's and then shuts the socket; the sweep cuts a peer that never
  // answers.
  ws_.async_close(websocket::close_reason(closeCode_),
                  [self = shared_from_this()](beast::error_code) { self->Finish(); });
}

void WsLink::Discard() {
  while (queue_.size() > (writing_ ? 1u : 0u)) {
    queuedBytes_ -= queue_.back()->dataLength;
    Release(queue_.back());
    queue_.pop_back();
  }
}

void WsLink::Finish() {
  if (finished_) return;
  finished_ = true;
  Discard();
  beast::error_code ignored;
  ws_.next_layer().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  ws_.next_layer().close(ignored);  // what is pending completes, aborted, and lets go of this link
  shared_.links.erase(this);
}

}  // namespace net

// The page's transport: a browser sends no UDP, so the room server is reached over a WebSocket at
// ws://HOST:PORT/, one binary frame per message. The one ordered stream carries both the reliable and the
// unreliable sends. The browser calls back between frames (the page has no threads); the callbacks only queue
// what happened, and Poll hands it over.
#include <emscripten/emscripten.h>
#include <emscripten/websocket.h>

#include <deque>

#include "net/client/room_client.h"
#include "net/client/transport.h"
#include "net/protocol/net_log.h"

namespace net {
namespace {

constexpr unsigned short kOpen = 1;          // WebSocket.readyState OPEN
constexpr unsigned short kNormalClose = 1000;
// The server closes with 4000 + its disconnect reason; any other close is a link that went away.
constexpr unsigned short kReasonBase = 4000, kReasonEnd = 5000;

// A client frame's header: 2 bytes, the length's extension, and the 4-byte mask.
uint32_t FrameHeaderBytes(size_t payload) { return 2 + 4 + (payload < 126 ? 0 : payload <= 0xffff ? 2 : 8); }

class WebSocketTransport : public Transport {
 public:
  ~WebSocketTransport() override { Drop(); }

  bool Open(const std::string&) override {
    if (!emscripten_websocket_is_supported()) {
      LogLine(LogLevel::Error, "connect: this browser has no WebSocket");
      return false;
    }
    return open_ = true;
  }
  bool IsOpen() const override { return open_; }

  bool Connect(const std::string& host, uint16_t port, const ClientSettings& settings) override {
    Drop();
    // An IPv6 literal goes in brackets, as in any URL.
    const bool literal6 = host.find(':') != std::string::npos;
    const std::string url = "ws://" + (literal6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.createOnMainThread = EM_TRUE;
    EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) {
      LogLine(LogLevel::Error, "connect: cannot open a WebSocket to %s", url.c_str());
      return false;
    }
    socket_ = socket;
    silenceLimitMs_ = settings.disconnectTimeoutMs;
    emscripten_websocket_set_onopen_callback(socket_, this, OnOpen);
    emscripten_websocket_set_onmessage_callback(socket_, this, OnMessage);
    emscripten_websocket_set_onclose_callback(socket_, this, OnClose);
    return true;
  }
  bool HasConnection() const override { return socket_ > 0; }

  void Drop() override {
    events_.clear();  // what the old connection said is not the next one's
    if (socket_ <= 0) return;
    emscripten_websocket_close(socket_, kNormalClose, nullptr);
    Forget();
  }

  bool Send(const std::vector<uint8_t>& bytes, bool) override {
    unsigned short state = 0;
    if (socket_ <= 0 || emscripten_websocket_get_ready_state(socket_, &state) != EMSCRIPTEN_RESULT_SUCCESS ||
        state != kOpen)
      return false;
    if (emscripten_websocket_send_binary(socket_, const_cast<uint8_t*>(bytes.data()), bytes.size()) !=
        EMSCRIPTEN_RESULT_SUCCESS)
      return false;
    sentBytes_ += bytes.size() + FrameHeaderBytes(bytes.size());
    return true;
  }

  std::optional<TransportEvent> Poll() override {
    // TCP tells a closed link but not one that went dead on the way (a phone out of reach): that is the silence.
    if (events_.empty() && connected_ && emscripten_get_now() - lastHeardMs_ > silenceLimitMs_) {
      LogLine(LogLevel::Warn, "connect: nothing heard from the server for %u ms", silenceLimitMs_);
      emscripten_websocket_close(socket_, kNormalClose, nullptr);
      Forget();
      return TransportEvent{TransportEvent::Kind::Disconnected, 0, {}};
    }
    if (events_.empty()) return std::nullopt;
    TransportEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
  }

  void Flush() override {}  // the browser sends each frame at once
  uint32_t SentBytes() const override { return sentBytes_; }

  bool StartLocate(const std::string&, uint16_t, uint32_t) override { return false; }
  Located PollLocate(uint32_t, std::vector<uint16_t>&) override { return Located::GaveUp; }
  void StopLocate() override {}

 private:
  // The socket's callbacks are cleared with it, so none comes for a connection already dropped.
  void Forget() {
    emscripten_websocket_delete(socket_);
    socket_ = 0;
    connected_ = false;
  }

  static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* self) {
    auto* t = static_cast<WebSocketTransport*>(self);
    t->connected_ = true;
    t->lastHeardMs_ = emscripten_get_now();
    t->events_.push_back({TransportEvent::Kind::Connected, 0, {}});
    return EM_TRUE;
  }

  static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* e, void* self) {
    auto* t = static_cast<WebSocketTransport*>(self);
    t->lastHeardMs_ = emscripten_get_now();
    // The server sends binary frames only; text is no message of ours.
    if (e->isText) {
      LogLine(LogLevel::Warn, "dropped a text frame of %u bytes from the server", e->numBytes);
      return EM_TRUE;
    }
    t->events_.push_back({TransportEvent::Kind::Received, 0, std::vector<uint8_t>(e->data, e->data + e->numBytes)});
    return EM_TRUE;
  }

  static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* e, void* self) {
    auto* t = static_cast<WebSocketTransport*>(self);
    const uint32_t reason = e->code >= kReasonBase && e->code < kReasonEnd ? e->code - kReasonBase : 0;
    t->Forget();
    t->events_.push_back({TransportEvent::Kind::Disconnected, reason, {}});
    return EM_TRUE;
  }

  bool open_ = false;
  EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
  bool connected_ = false;
  double lastHeardMs_ = 0;
  uint32_t silenceLimitMs_ = 0;
  uint32_t sentBytes_ = 0;
  std::deque<TransportEvent> events_;
};

}  // namespace

std::unique_ptr<Transport> MakeTransport() { return std::make_unique<WebSocketTransport>(); }

}  // namespace net

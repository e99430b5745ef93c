// The page's transport, until it speaks WebSocket: a browser sends no UDP, so every connection fails at the next
// Poll, and the game takes its ordinary path for a server it cannot reach.
#include "net/client/transport.h"
#include "net/protocol/net_log.h"

namespace net {
namespace {

class PageTransport : public Transport {
 public:
  bool Open(const std::string&) override { return open_ = true; }
  bool IsOpen() const override { return open_; }
  bool Connect(const std::string& host, uint16_t port, const ClientSettings&) override {
    LogLine(LogLevel::Warn, "connect: the page cannot reach %s:%u yet", host.c_str(), port);
    failed_ = true;
    return true;
  }
  bool HasConnection() const override { return failed_; }
  void Drop() override { failed_ = false; }
  bool Send(const std::vector<uint8_t>&, bool) override { return false; }
  std::optional<TransportEvent> Poll() override {
    if (!failed_) return std::nullopt;
    failed_ = false;
    return TransportEvent{TransportEvent::Kind::Disconnected, 0, {}};
  }
  void Flush() override {}
  uint32_t SentBytes() const override { return 0; }
  bool StartLocate(const std::string&, uint16_t, uint32_t) override { return false; }
  Located PollLocate(uint32_t, std::vector<uint16_t>&) override { return Located::GaveUp; }
  void StopLocate() override {}

 private:
  bool open_ = false;
  bool failed_ = false;  // a connection was asked for; its failure is told at the next Poll
};

}  // namespace

std::unique_ptr<Transport> MakeTransport() { return std::make_unique<PageTransport>(); }

}  // namespace net

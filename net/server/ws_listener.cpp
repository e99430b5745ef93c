#include "net/server/ws_listener.h"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <chrono>
#include <vector>

#include "net/protocol/net_log.h"
#include "net/server/ws_link.h"

namespace net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct WsListener::State {
  asio::io_context io{1};
  asio::executor_work_guard<asio::io_context::executor_type> keep{io.get_executor()};
  tcp::acceptor acceptor{io};
  asio::posix::stream_descriptor wake{io};
  bool waking = false;     // a wait on the wake descriptor is pending
  bool accepting = false;  // an accept is pending
  int wakeFd = -1;
  int sendBufferBytes = 0;
  WsLinkShared shared;
};

std::unique_ptr<WsListener> WsListener::Bind(const std::string& address, uint16_t port, int wakeFd,
                                             WsListenerSettings settings, WsEvents events) {
  auto state = std::make_unique<State>();
  boost::system::error_code ec;
  tcp::endpoint endpoint(asio::ip::make_address_v4(address, ec), port);
  if (!ec) state->acceptor.open(endpoint.protocol(), ec);
  if (!ec) state->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) state->acceptor.bind(endpoint, ec);
  if (!ec) state->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    LogLine(LogLevel::Warn, "event=ws_bind_failed address=%s port=%u reason=%s", address.c_str(), port,
            ec.message().c_str());
    return nullptr;
  }
  state->wake.assign(::dup(wakeFd));
  state->wakeFd = wakeFd;
  state->sendBufferBytes = settings.sendBufferBytes;
  state->shared.events = std::move(events);
  state->shared.clock = std::move(settings.clock);
  state->shared.unfinishedMessageMs = settings.unfinishedMessageMs;
  std::unique_ptr<WsListener> listener(new WsListener(std::move(state)));
  listener->Accept();
  return listener;
}

WsListener::WsListener(std::unique_ptr<State> state) : state_(std::move(state)) {}

WsListener::~WsListener() {
  boost::system::error_code ignored;
  state_->acceptor.close(ignored);
  state_->wake.close(ignored);
  std::vector<std::shared_ptr<WsLink>> links;
  for (auto& [link, owned] : state_->shared.links) links.push_back(owned);
  for (auto& link : links) link->Finish();
  // The cut links' aborted operations run and let go of them before the context goes.
  state_->keep.reset();
  state_->io.restart();
  state_->io.poll();
}

uint16_t WsListener::Port() const {
  boost::system::error_code ec;
  tcp::endpoint endpoint = state_->acceptor.local_endpoint(ec);
  return ec ? 0 : endpoint.port();
}

void WsListener::Accept() {
  State& s = *state_;
  s.accepting = true;
  s.acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
    State& s = *state_;
    s.accepting = false;
    if (ec) return;  // out of descriptors, say: the sweep listens again
    boost::system::error_code ignored;
    tcp::endpoint remote = socket.remote_endpoint(ignored);
    // Small frames go out at once; a reader that takes nothing holds this much in the kernel, no more.
    socket.set_option(tcp::no_delay(true), ignored);
    socket.set_option(asio::socket_base::send_buffer_size(s.sendBufferBytes), ignored);
    uint32_t host = htonl(remote.address().is_v4() ? remote.address().to_v4().to_uint() : 0);
    auto link = std::make_shared<WsLink>(std::move(socket), host, s.shared);
    if (s.shared.events.opened(*link)) {
      s.shared.links[link.get()] = link;
      link->Start();
    }
    Accept();
  });
}

void WsListener::Wait(uint32_t timeoutMs) {
  State& s = *state_;
  // A datagram may have come before the wait below is armed: it is not waited for then.
  pollfd datagram{s.wakeFd, POLLIN, 0};
  if (::poll(&datagram, 1, 0) == 0) {
    if (!s.waking) {
      s.waking = true;
      s.wake.async_wait(asio::posix::descriptor_base::wait_read,
                        [&s](boost::system::error_code) { s.waking = false; });
    }
    s.io.run_one_for(std::chrono::milliseconds(timeoutMs));
  }
  s.io.poll();
}

void WsListener::Sweep(uint64_t nowMs) {
  std::vector<std::shared_ptr<WsLink>> links;
  links.reserve(state_->shared.links.size());
  for (auto& [link, owned] : state_->shared.links) links.push_back(owned);
  for (auto& link : links) link->Sweep(nowMs);
  if (!state_->accepting) Accept();
}

void WsListener::Drain(uint32_t timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!state_->shared.links.empty() && std::chrono::steady_clock::now() < until) state_->io.run_one_until(until);
}

}  // namespace net

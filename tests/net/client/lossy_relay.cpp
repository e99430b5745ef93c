/*
 * Passes UDP datagrams between clients and one server, losing some and holding the rest for a
 * random time. A single thread polls the sockets, gives each datagram to Forward, which drops or
 * queues it, and then sends whatever is due. The maps, the queue and the random generator have no
 * lock: they belong to that thread until the destructor has joined it.
 */
#include "lossy_relay.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace net::testing {

namespace {
// The steady clock keeps release times unaffected by changes to the wall clock.
int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

int BoundSocket() {
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a = Loopback(0);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return s;
}
}  // namespace

LossyRelay::LossyRelay(uint16_t serverPort, double lossRate, int maxDelayMs, uint32_t seed)
    : server_(Loopback(serverPort)), lossRate_(lossRate), maxDelayMs_(maxDelayMs), random_(seed) {
  listen_ = BoundSocket();
  // The socket was bound to port 0, so the port the system chose has to be read back.
  sockaddr_in a{};
  socklen_t len = sizeof a;
  getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  // Started last, because Run uses the listening socket opened above.
  thread_ = std::thread([this] { Run(); });
}

LossyRelay::~LossyRelay() {
  stop_ = true;
  // The thread still uses the sockets, so they are closed only after the join. Datagrams left in
  // the queue are never sent.
  thread_.join();
  for (auto& [client, s] : upstreamByClient_) close(s);
  close(listen_);
}

int LossyRelay::Upstream(const sockaddr_in& client) {
  // The 32-bit address and 16-bit port sit side by side, so different clients cannot share a key.
  // Byte order is irrelevant, as keys are only compared.
  uint64_t key = (uint64_t{client.sin_addr.s_addr} << 16) | client.sin_port;
  auto it = upstreamByClient_.find(key);
  if (it != upstreamByClient_.end()) return it->second;
  int s = BoundSocket();
  upstreamByClient_[key] = s;
  clientByUpstream_[s] = client;
  return s;
}

void LossyRelay::Forward(int socket, const sockaddr_in& to, const uint8_t* data, size_t size) {
  if (std::uniform_real_distribution<double>(0, 1)(random_) < lossRate_) {
    ++dropped_;
    return;
  }
  // Each datagram draws its own delay, in microseconds. With a maximum of 20 ms, one that draws
  // 1000 overtakes one sent just before it that drew 15000.
  int64_t delayUs = std::uniform_int_distribution<int64_t>(0, maxDelayMs_ * 1000)(random_);
  queue_.emplace(NowUs() + delayUs, Pending{socket, to, std::vector<uint8_t>(data, data + size)});
}

void LossyRelay::Run() {
  uint8_t buf[2048];
  while (!stop_) {
    // Rebuilt on each pass so that upstream sockets added in the last one are polled too. The 1 ms
    // timeout lets queued datagrams leave on time when nothing arrives.
    std::vector<pollfd> fds{{listen_, POLLIN, 0}};
    for (auto& [s, client] : clientByUpstream_) fds.push_back({s, POLLIN, 0});
    poll(fds.data(), fds.size(), 1);
    for (const pollfd& p : fds) {
      if (!(p.revents & POLLIN)) continue;
      // Everything waiting is taken at once: a relay that falls behind a busy sender would lose more than it is
      // told to, once the socket's buffer is full.
      for (;;) {
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n = recvfrom(p.fd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0) break;
        if (p.fd == listen_)
          Forward(Upstream(from), server_, buf, static_cast<size_t>(n));
        else
          Forward(listen_, clientByUpstream_.at(p.fd), buf, static_cast<size_t>(n));
      }
    }
    // The queue is sorted by release time, so the first entry not yet due ends the loop.
    for (int64_t now = NowUs(); !queue_.empty() && queue_.begin()->first <= now;) {
      Pending& d = queue_.begin()->second;
      sendto(d.socket, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<sockaddr*>(&d.to), sizeof d.to);
      queue_.erase(queue_.begin());
    }
  }
}

}  // namespace net::testing

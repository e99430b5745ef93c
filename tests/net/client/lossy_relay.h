#pragma once
// A UDP relay on loopback between clients and a server that drops, delays and so reorders datagrams, both ways.
// Each client gets its own upstream socket, so the server sees distinct peers. Runs on its own thread until
// destroyed. Deterministic in what it drops for a given seed and arrival order.
#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace net::testing {

class LossyRelay {
 public:
  LossyRelay(uint16_t serverPort, double lossRate, int maxDelayMs, uint32_t seed);
  ~LossyRelay();
  uint16_t Port() const { return port_; }
  int Dropped() const { return dropped_; }

 private:
  struct Pending {
    int socket;
    sockaddr_in to;
    std::vector<uint8_t> bytes;
  };
  void Run();
  void Forward(int socket, const sockaddr_in& to, const uint8_t* data, size_t size);
  int Upstream(const sockaddr_in& client);

  sockaddr_in server_{};
  int listen_ = -1;
  uint16_t port_ = 0;
  double lossRate_;
  int maxDelayMs_;
  std::mt19937 random_;
  std::map<uint64_t, int> upstreamByClient_;       // client address -> socket towards the server
  std::map<int, sockaddr_in> clientByUpstream_;
  std::multimap<int64_t, Pending> queue_;            // by release time, microseconds
  std::atomic<bool> stop_{false};
  std::atomic<int> dropped_{0};
  std::thread thread_;
};

}  // namespace net::testing

#pragma once
// Counts of durations in fixed buckets, for the Prometheus histogram of an operation's latency. Written from any
// thread with relaxed atomics; a reader sees each bucket at some recent moment.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace net {

class LatencyHistogram {
 public:
  static constexpr std::array<uint64_t, 10> kBoundsUs{100, 250, 500, 1000, 2500, 5000, 10000, 25000, 100000, 1000000};
  void Add(uint64_t us);
  // The histogram's lines under `name` (seconds), with `labels` (e.g. `kind="find"`, or empty) on each.
  void Write(std::string& out, const std::string& name, const std::string& labels = "") const;
  uint64_t Count() const { return count_.load(std::memory_order_relaxed); }

 private:
  std::array<std::atomic<uint64_t>, kBoundsUs.size()> buckets_{};  // each duration counts in the first that holds it
  std::atomic<uint64_t> count_{0};
  std::atomic<uint64_t> sumUs_{0};
};

}  // namespace net

#include "net/server/latency_histogram.h"

#include <cstdio>

namespace net {

void LatencyHistogram::Add(uint64_t us) {
  for (size_t i = 0; i < kBoundsUs.size(); ++i)
    if (us <= kBoundsUs[i]) {
      buckets_[i].fetch_add(1, std::memory_order_relaxed);
      break;
    }
  count_.fetch_add(1, std::memory_order_relaxed);
  sumUs_.fetch_add(us, std::memory_order_relaxed);
}

void LatencyHistogram::Write(std::string& out, const std::string& name, const std::string& labels) const {
  const std::string sep = labels.empty() ? "" : ",";
  char line[256];
  uint64_t cumulative = 0;
  for (size_t i = 0; i < kBoundsUs.size(); ++i) {
    cumulative += buckets_[i].load(std::memory_order_relaxed);
    std::snprintf(line, sizeof line, "%s_bucket{%s%sle=\"%g\"} %llu\n", name.c_str(), labels.c_str(), sep.c_str(),
                  static_cast<double>(kBoundsUs[i]) * 1e-6, static_cast<unsigned long long>(cumulative));
    out += line;
  }
  const std::string braces = labels.empty() ? "" : "{" + labels + "}";
  std::snprintf(line, sizeof line, "%s_bucket{%s%sle=\"+Inf\"} %llu\n%s_sum%s %.6f\n%s_count%s %llu\n", name.c_str(),
                labels.c_str(), sep.c_str(), static_cast<unsigned long long>(Count()), name.c_str(), braces.c_str(),
                static_cast<double>(sumUs_.load(std::memory_order_relaxed)) * 1e-6, name.c_str(), braces.c_str(),
                static_cast<unsigned long long>(Count()));
  out += line;
}

}  // namespace net

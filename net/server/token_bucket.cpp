#include "net/server/token_bucket.h"

#include <algorithm>

namespace net {

bool TokenBucket::Take(uint64_t nowMs, double amount) {
  if (nowMs > lastMs_) {
    tokens_ = std::min(burst_, tokens_ + rate_ * static_cast<double>(nowMs - lastMs_) / 1000.0);
    lastMs_ = nowMs;
  }
  if (tokens_ < amount) return false;
  tokens_ -= amount;
  return true;
}

bool TokenBucket::Whole(uint64_t nowMs) const {
  return tokens_ + rate_ * static_cast<double>(nowMs > lastMs_ ? nowMs - lastMs_ : 0) / 1000.0 >= burst_;
}

}  // namespace net

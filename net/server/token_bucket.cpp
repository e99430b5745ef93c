#include "net/server/token_bucket.h"

#include <algorithm>

namespace net {

bool TokenBucket::Take(uint64_t nowMs) {
  if (nowMs > lastMs_) {
    tokens_ = std::min(burst_, tokens_ + rate_ * static_cast<double>(nowMs - lastMs_) / 1000.0);
    lastMs_ = nowMs;
  }
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

}  // namespace net

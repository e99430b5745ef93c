#pragma once
// A budget of failed attempts that backs off: `burst` failures at once and `perSecond` on average, then a block
// that doubles with every further one (up to maxBlockMs), forgotten after a quiet maxBlockMs.
#include <cstdint>

#include "net/server/token_bucket.h"

namespace net {

struct BackoffOptions {
  double perSecond = 1;
  double burst = 10;
  uint32_t firstBlockMs = 1000;
  uint32_t maxBlockMs = 300000;
};

class Backoff {
 public:
  explicit Backoff(const BackoffOptions& options) : options_(options), allowance_(options.perSecond, options.burst) {}
  bool Blocked(uint64_t nowMs) const { return nowMs < blockedUntilMs_; }
  // Counts one failed attempt at nowMs.
  void Fail(uint64_t nowMs);
  // Nothing left to remember: no block now and none to double.
  bool Idle(uint64_t nowMs) const { return nowMs >= blockedUntilMs_ + options_.maxBlockMs; }

 private:
  BackoffOptions options_;
  TokenBucket allowance_;
  uint64_t blockedUntilMs_ = 0;
  uint32_t blockMs_ = 0;
};

}  // namespace net

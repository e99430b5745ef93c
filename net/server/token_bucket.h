#pragma once
// A per-client message budget: `rate` messages a second on average, up to `burst` at once.
#include <cstdint>

namespace net {

class TokenBucket {
 public:
  TokenBucket(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}
  // Spends one message at time nowMs; false when the budget is used up (the message is refused).
  bool Take(uint64_t nowMs);

 private:
  double rate_, burst_, tokens_;
  uint64_t lastMs_ = 0;
};

}  // namespace net

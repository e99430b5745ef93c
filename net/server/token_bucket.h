#pragma once
// A budget of `rate` units (messages, bytes) a second on average, up to `burst` at once.
#include <cstdint>

namespace net {

class TokenBucket {
 public:
  TokenBucket(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}
  // Spends `amount` at time nowMs; false (and nothing spent) when the budget cannot cover it.
  bool Take(uint64_t nowMs, double amount = 1);
  // Nothing spent that has not refilled by nowMs.
  bool Whole(uint64_t nowMs) const;

 private:
  double rate_, burst_, tokens_;
  uint64_t lastMs_ = 0;
};

}  // namespace net

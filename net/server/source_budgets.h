#pragma once
// A budget per source address (a TokenBucket each), for what a shard answers without a connection. A flood from
// forged addresses spends only the budgets of the addresses it names, so a real client's own stays whole. An
// address is remembered while its budget is spent, and only so many at once: one that comes while that many are
// spent gets nothing until some refill (its client falls back to the first port, see net/client/shard_locator.h).
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "net/server/token_bucket.h"

namespace net {

class SourceBudgets {
 public:
  SourceBudgets(double perSecond, double burst, size_t maxSources)
      : perSecond_(perSecond), burst_(burst), maxSources_(maxSources) {}
  // Spends one unit of the address's budget at nowMs; false when it has none left.
  bool Take(uint32_t address, uint64_t nowMs);
  // Forgets the addresses whose budgets are whole again.
  void Forget(uint64_t nowMs);

 private:
  const double perSecond_, burst_;
  const size_t maxSources_;
  std::unordered_map<uint32_t, TokenBucket> sources_;
};

}  // namespace net

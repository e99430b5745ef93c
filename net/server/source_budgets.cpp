#include "net/server/source_budgets.h"

namespace net {

bool SourceBudgets::Take(uint32_t address, uint64_t nowMs) {
  auto it = sources_.find(address);
  if (it == sources_.end()) {
    if (sources_.size() >= maxSources_ || burst_ < 1) return false;
    it = sources_.emplace(address, TokenBucket(perSecond_, burst_)).first;
  }
  return it->second.Take(nowMs);
}

void SourceBudgets::Forget(uint64_t nowMs) {
  std::erase_if(sources_, [&](auto& source) { return source.second.Whole(nowMs); });
}

}  // namespace net

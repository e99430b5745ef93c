/*
 * Turns failures beyond the token bucket's allowance into growing blocks.
 */
#include "net/server/backoff.h"

#include <algorithm>

namespace net {

void Backoff::Fail(uint64_t nowMs) {
  if (Idle(nowMs)) blockMs_ = 0;
  if (allowance_.Take(nowMs)) return;
  // With the default options: 1000, 2000, 4000 and so on to 256000, then 300000.
  blockMs_ = blockMs_ == 0 ? options_.firstBlockMs : std::min(2 * blockMs_, options_.maxBlockMs);
  blockedUntilMs_ = nowMs + blockMs_;
}

}  // namespace net

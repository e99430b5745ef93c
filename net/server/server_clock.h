#pragma once
#include <cstdint>
#include <functional>

namespace net {

using ServerClock = std::function<uint64_t()>;  // milliseconds, never going back

}  // namespace net

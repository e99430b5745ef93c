#pragma once
// Seat tokens prove a kept seat on a rejoin, so nobody may guess one: they come from the operating system's random
// source, never from a generator whose outputs reveal the next.
#include <cstdint>
#include <optional>

namespace net {

// 64 unpredictable bits; nullopt when the system cannot give them.
std::optional<uint64_t> NewSeatToken();

}  // namespace net

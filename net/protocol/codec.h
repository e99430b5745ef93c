#pragma once
// The wire form of a Message: the protocol version byte, the kind byte, then the fields in declaration order.
// Decode takes untrusted bytes: anything malformed (wrong version, unknown kind or enumerator, a field past the
// end, a list or string over its limit, a non-finite float, trailing bytes) gives nullopt and nothing partial.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "net/protocol/messages.h"

namespace net {

std::vector<uint8_t> Encode(const Message& message);
std::optional<Message> Decode(const uint8_t* data, size_t size);

}  // namespace net

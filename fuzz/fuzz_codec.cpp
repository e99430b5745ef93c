// libFuzzer target for the wire decoder: any bytes must decode or be rejected without a crash, a leak or undefined
// behaviour, and whatever decodes must encode to bytes that decode to the same message again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/protocol/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<net::Message> m = net::Decode(data, size);
  if (!m) return 0;
  std::vector<uint8_t> bytes = net::Encode(*m);
  std::optional<net::Message> again = net::Decode(bytes.data(), bytes.size());
  if (!again || net::Encode(*again) != bytes) __builtin_trap();
  return 0;
}

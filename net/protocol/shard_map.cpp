#include "net/protocol/shard_map.h"

#include <algorithm>
#include <cstring>

#include "net/protocol/byte_reader.h"
#include "net/protocol/byte_writer.h"

namespace net {

namespace {
// 0x0ffe as an ENet header's peer id is past any host's peers (at most 4,095 slots, id 0xfff meaning "none").
constexpr uint8_t kQueryMagic[6] = {0x0f, 0xfe, 'C', 'R', 'L', 'Q'};
constexpr uint8_t kAnswerMagic[6] = {0x0f, 0xfe, 'C', 'R', 'L', 'A'};

uint64_t Fnv1a(uint64_t h, const std::string& bytes) {
  for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return h;
}

// FNV's low bits depend on the bytes' low bits alone (codes 1234 and 1235 would always part), so its bits are
// mixed before the remainder is taken.
uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}
}  // namespace

int HomeShard(const std::string& version, const std::string& name, int shards) {
  // The version's length goes first, so that no two different pairs hash the same bytes.
  uint64_t h = Fnv1a(0xcbf29ce484222325ull, std::to_string(version.size()) + ':' + version);
  return static_cast<int>(Mix(Fnv1a(h, name)) % static_cast<uint64_t>(std::max(shards, 1)));
}

std::vector<uint8_t> LocateQuery() {
  std::vector<uint8_t> q(kLocateQueryBytes, 0);
  std::memcpy(q.data(), kQueryMagic, sizeof kQueryMagic);
  return q;
}

bool IsLocateQuery(const uint8_t* data, size_t size) {
  return size >= kLocateQueryBytes && std::memcmp(data, kQueryMagic, sizeof kQueryMagic) == 0;
}

std::vector<uint8_t> LocateAnswer(const std::vector<uint16_t>& ports, uint16_t asked) {
  ByteWriter w;
  for (uint8_t b : kAnswerMagic) w.U8(b);
  size_t n = std::min(ports.size(), kMaxShards);
  w.U8(static_cast<uint8_t>(n));
  for (size_t i = 0; i < n; ++i) w.U16(static_cast<uint16_t>(ports[i] - asked));
  return w.Take();
}

std::optional<std::vector<uint16_t>> ReadLocateAnswer(const uint8_t* data, size_t size, uint16_t asked) {
  if (size < sizeof kAnswerMagic || std::memcmp(data, kAnswerMagic, sizeof kAnswerMagic) != 0) return std::nullopt;
  ByteReader r(data + sizeof kAnswerMagic, size - sizeof kAnswerMagic);
  size_t n = r.U8();
  if (n == 0 || n > kMaxShards) return std::nullopt;
  std::vector<uint16_t> ports(n);
  for (uint16_t& p : ports)
    if ((p = static_cast<uint16_t>(asked + r.U16())) == 0) r.Fail();
  if (!r.ok() || r.Remaining() != 0) return std::nullopt;
  return ports;
}

}  // namespace net

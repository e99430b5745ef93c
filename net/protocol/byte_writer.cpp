/*
 * Writes floats as their raw 32 bits and strings behind a 16-bit length.
 */
#include "net/protocol/byte_writer.h"

#include <bit>

namespace net {

void ByteWriter::F32(float v) { U32(std::bit_cast<uint32_t>(v)); }

void ByteWriter::Str(const std::string& s) {
  U16(static_cast<uint16_t>(s.size()));
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

}  // namespace net

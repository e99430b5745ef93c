#include "net/protocol/byte_writer.h"

#include <cstring>

namespace net {

void ByteWriter::F32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);  // the page's C++ library (emscripten 3.1.6) has no std::bit_cast
  U32(bits);
}

void ByteWriter::Str(const std::string& s) {
  U16(static_cast<uint16_t>(s.size()));
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

}  // namespace net

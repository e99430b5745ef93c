#include "net/protocol/byte_reader.h"

#include <cmath>
#include <cstring>

namespace net {

bool ByteReader::Need(size_t n) {
  // Compares with the bytes left because pos_ + n could overflow; pos_ never passes size_, so the
  // subtraction cannot wrap.
  if (!ok_ || size_ - pos_ < n) ok_ = false;
  return ok_;
}

uint8_t ByteReader::U8() {
  if (!Need(1)) return 0;
  return data_[pos_++];
}

float ByteReader::F32() {
  // memcpy, not std::bit_cast: the page's C++ library (emscripten 3.1.6) has no bit_cast.
  const uint32_t bits = U32();
  float v;
  std::memcpy(&v, &bits, sizeof v);
  if (!std::isfinite(v)) {
    ok_ = false;
    return 0;
  }
  return v;
}

std::string ByteReader::Str(size_t maxBytes) {
  uint16_t n = U16();
  if (n > maxBytes) ok_ = false;
  if (!Need(n)) return {};
  std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  return s;
}

}  // namespace net

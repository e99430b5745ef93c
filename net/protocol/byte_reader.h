#pragma once
// Reads what ByteWriter wrote from untrusted bytes. Every read is bounds-checked; the first failure makes the
// reader fail for good (ok() false), and later reads return zeros, so a decoder checks ok() once at the end.
#include <cstddef>
#include <cstdint>
#include <string>

namespace net {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t U8();
  uint16_t U16() { return Fixed<uint16_t>(); }
  uint32_t U32() { return Fixed<uint32_t>(); }
  uint64_t U64() { return Fixed<uint64_t>(); }
  int32_t I32() { return static_cast<int32_t>(Fixed<uint32_t>()); }
  float F32();  // non-finite values fail the read: no NaN reaches a physics body
  std::string Str(size_t maxBytes);

  void Fail() { ok_ = false; }
  bool ok() const { return ok_; }
  size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }

 private:
  bool Need(size_t n);
  template <class T>
  T Fixed() {
    if (!Need(sizeof(T))) return 0;
    T v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<T>(data_[pos_ + i]) << (8 * i));
    pos_ += sizeof(T);
    return v;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace net

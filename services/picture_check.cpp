/*
 * Judges a PNG by its total size and its first 33 bytes alone, without decoding pixels. The tests
 * run from cheap to specific, and the length test comes before the first read at a fixed offset.
 */
#include "services/picture_check.h"

#include <cstdint>

namespace services {
namespace {

uint32_t BigEndian32(std::string_view b, size_t at) {
  // The unsigned char step matters: a plain char of 0x80 or more may be negative and would fill
  // the upper bits with ones.
  auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

}  // namespace

std::optional<PictureSize> CheckPicture(std::string_view bytes, const char** why) {
  auto fail = [why](const char* reason) -> std::optional<PictureSize> {
    if (why) *why = reason;
    return std::nullopt;
  };
  static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
  // Signature, then the header chunk: length 13, "IHDR", width, height, then five bytes and its check sum.
  constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
  if (bytes.size() > kMaxPictureBytes) return fail("larger than the largest picture");
  // Once 33 bytes are known to exist, the reads at 8, 12, 16 and 20 below stay inside the view.
  if (bytes.size() < kHeaderEnd || bytes.substr(0, 8) != kSignature) return fail("not a PNG");
  if (BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return fail("no PNG header");
  const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
    return fail("sides out of bounds");
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace services

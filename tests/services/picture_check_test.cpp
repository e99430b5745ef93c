/*
 * Feeds the picture check one real PNG and a table of made-up headers at and just past its bounds.
 * The headers hold no pixel data, so a pass shows that the check judges by the first bytes and the
 * total size, without decoding the image.
 */
#include "services/picture_check.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/services/file_bytes.h"

namespace services {
namespace {

// A PNG's first bytes: signature and header chunk, with the given sides.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  // Highest byte first, as PNG stores its numbers: 10 becomes 00 00 00 0a.
  auto be32 = [&b](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>(v >> shift & 0xff);
  };
  be32(13);
  b += "IHDR";
  be32(width);
  be32(height);
  // The length is given because the zeros would otherwise end the string after two bytes.
  b += std::string("\x08\x06\x00\x00\x00", 5);
  be32(0);  // check sum: not read by the check
  return b;
}

TEST(PictureCheck, OnlyAPngOfBoundedSizeAndSidesPasses) {
  const std::string avatar = FileBytes(std::string(CARROM_ASSET_DIR) + "/avatar_1.png");
  ASSERT_FALSE(avatar.empty());
  auto size = CheckPicture(avatar);
  ASSERT_TRUE(size);
  EXPECT_GT(size->width, 0);

  struct Case {
    const char* what;
    std::string bytes;
    bool passes;
  };
  // A whole header is 33 bytes; cut to 20 it ends right after the width, with no height to read.
  const Case cases[] = {
      {"the largest sides", PngHeader(kMaxPictureSide, kMaxPictureSide), true},
      {"a side too long", PngHeader(kMaxPictureSide + 1, 10), false},
      {"no pixels", PngHeader(0, 10), false},
      {"a JPEG", std::string("\xff\xd8\xff\xe0", 4) + std::string(60, 'x'), false},
      {"a cut header", PngHeader(10, 10).substr(0, 20), false},
      {"empty", "", false},
      {"past the byte bound", PngHeader(10, 10) + std::string(kMaxPictureBytes, '\0'), false},
  };
  for (const Case& c : cases) {
    const char* why = nullptr;
    EXPECT_EQ(CheckPicture(c.bytes, &why).has_value(), c.passes) << c.what;
    if (!c.passes) {
      EXPECT_NE(why, nullptr) << c.what;
    }
  }
}

}  // namespace
}  // namespace services

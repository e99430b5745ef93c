/*
 * Checks which links the device layer agrees to open and what it remembers of links, shares and
 * notices. The link test runs once for each row of a table and holds the yes-or-no query and the
 * opening call to the same answer. Records are read through static calls, so each check first
 * makes the call it depends on.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct LinkCase {
  const char* url;
  bool openable;
};

// Capital letters in the scheme are accepted, but a missing //, a leading character or a space or
// line break inside the link is refused.
constexpr LinkCase kLinkCases[] = {
    {"https://example.com/carrom", true},
    {"http://example.com", true},
    {"HTTPS://EXAMPLE.COM", true},
    {"market://details?id=com.ravelo.carrom", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"ftp://example.com", false},
    {"-https://example.com", false},
    {"https:", false},
    {"https:example.com", false},
    {"example.com", false},
    {"", false},
    {"https://example.com/a b", false},
    {"https://example.com/\nfile:///etc/passwd", false},
};

class DeviceLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(DeviceLinks, OpensOnlyWebAndStoreLinks) {
  EXPECT_EQ(Device::IsOpenableLink(GetParam().url), GetParam().openable);
  EXPECT_EQ(Device::OpenLink(GetParam().url), GetParam().openable);
  if (GetParam().openable) {
    EXPECT_EQ(Device::LastOpenedLink(), GetParam().url);
  }
}

INSTANTIATE_TEST_SUITE_P(Urls, DeviceLinks, ::testing::ValuesIn(kLinkCases));

TEST(Device, RefusedLinkLeavesTheLastOpenedOne) {
  // Sets a known link first, so the check below can tell that the refusal left it alone.
  ASSERT_TRUE(Device::OpenLink("https://example.com/page"));
  EXPECT_FALSE(Device::OpenLink("file:///etc/passwd"));
  EXPECT_EQ(Device::LastOpenedLink(), "https://example.com/page");
}

TEST(Device, ShareRecordsTheTextWithItsSubjectAndRaisesTheNotice) {
  Device::ShareText("Join my match: 4821\nhttps://example.com", "Subject text");
  ASSERT_TRUE(Device::LastShare());
  EXPECT_EQ(Device::LastShare()->text, "Join my match: 4821\nhttps://example.com");
  EXPECT_EQ(Device::LastShare()->subject, "Subject text");
  ASSERT_TRUE(Device::LastNotice());
  EXPECT_EQ(Device::LastNotice()->text, Device::kCopiedNotice);
}

}  // namespace
}  // namespace engine

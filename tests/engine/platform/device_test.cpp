#include "engine/platform/device.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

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

// On a desktop the link goes to xdg-open: here a stand-in on PATH that succeeds, fails (no application for the
// link), or is missing. A failure is told once, when the opener has answered.
struct OpenerCase {
  const char* name;
  const char* script;  // the stand-in's body; null: no opener on PATH
  bool opened;
  bool failureTold;
};

class DesktopOpener : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(DesktopOpener, SaysWhenNothingCanOpenTheLink) {
  const OpenerCase& c = GetParam();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("carrom-opener-" + std::to_string(::getpid()) + c.name);
  std::filesystem::create_directories(dir);
  if (c.script) {
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\n" << c.script << "\n";
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  }
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + (c.script ? ":" + path : "")).c_str(), 1);
  Device::EnableDesktop(true);
  EXPECT_EQ(Device::OpenLink("market://details?id=com.ravelo.carrom"), c.opened);
  Device::EnableDesktop(false);
  ::setenv("PATH", path.c_str(), 1);
  bool told = false;
  // The stand-in answers at once; the wait is bounded for a slow machine.
  for (int i = 0; i < 500 && c.opened && !told; ++i) {
    told = Device::TakeLinkFailure();
    if (!told) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(told, c.failureTold);
  EXPECT_FALSE(Device::TakeLinkFailure()) << "told once";
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Openers, DesktopOpener,
                         ::testing::Values(OpenerCase{"Fails", "exit 4", true, true},
                                           OpenerCase{"Missing", nullptr, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

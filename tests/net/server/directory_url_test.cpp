// What `--directory` accepts: redis://HOST[:PORT], nothing else.
#include <gtest/gtest.h>

#include "net/server/node_directory.h"

namespace net {
namespace {

struct UrlCase {
  const char* url;
  bool ok;
  const char* host;
  uint16_t port;
};

TEST(DirectoryUrl, TakesARedisHostAndPortAndRefusesTheRest) {
  const UrlCase cases[] = {
      {"redis://127.0.0.1:6380", true, "127.0.0.1", 6380},
      {"redis://directory.example", true, "directory.example", 6379},
      {"redis://10.0.0.5:7000/", true, "10.0.0.5", 7000},
      {"http://127.0.0.1:6379", false, "", 0},
      {"redis://:6379", false, "", 0},
      {"redis://127.0.0.1:0", false, "", 0},
      {"redis://127.0.0.1:65536", false, "", 0},
      {"redis://127.0.0.1:63x", false, "", 0},
      {"", false, "", 0},
  };
  for (const UrlCase& c : cases) {
    DirectorySettings settings;
    EXPECT_EQ(ParseDirectoryUrl(c.url, settings), c.ok) << c.url;
    if (!c.ok) continue;
    EXPECT_EQ(settings.host, c.host) << c.url;
    EXPECT_EQ(settings.port, c.port) << c.url;
  }
}

}  // namespace
}  // namespace net

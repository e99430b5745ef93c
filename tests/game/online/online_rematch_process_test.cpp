// REMATCH in the online match, between two headless `carrom` processes through a real room server on loopback,
// each played by --autoplay with its answers to the offer (--rematch): both accept, and a second match in the same
// room is played to the end, sides swapped and the stake taken again; or the other declines, leaves or drops, and
// the one who asked goes on the panel's HOME path.
#include <gtest/gtest.h>

#include "tests/game/online/device_process.h"

namespace game {
namespace {

using nlohmann::json;
using online_test::Component;
using online_test::Device;
using online_test::Launch;

class OnlineRematchProcessTest : public online_test::DeviceProcessTest {
 protected:
  // Delhi: a stake of 250, twice that to the winner.
  static std::vector<std::string> Options(int seed, const char* answers) {
    std::vector<std::string> o = {"--online", "random:0", "--autoplay", std::to_string(seed), "--seed", std::to_string(seed)};
    if (answers) o.insert(o.end(), {"--rematch", answers});
    return o;
  }
  // The waiting device, then the one that joins it, with their profiles, logs and reports under `folder`.
  std::pair<Device, Device> Meet(const std::string& folder, const char* answersA, const char* answersB) {
    Device a = Launch(dir / folder, "a", server->Port(), Options(51, answersA));
    if (!a.WaitingRoom()) ADD_FAILURE() << "the first device never waited in a room:\n" << a.Log();
    Device b = Launch(dir / folder, "b", server->Port(), Options(52, answersB));
    return {a, b};
  }
  static json Matches(const json& report) { return Component(report, "AutoPlayer").value("matches", json::array()); }
  static int Coins(const json& report) { return report["prefs"].value("coins", 5000); }
};

TEST_F(OnlineRematchProcessTest, BothAcceptAndASecondMatchIsPlayedInTheRoomSidesSwappedForTheStakeAgain) {
  auto [a, b] = Meet("both", "yes", "yes");
  EXPECT_EQ(b.Wait(240), 0) << b.Log();
  EXPECT_EQ(a.Wait(240), 0) << a.Log();
  const json ra = a.Report(), rb = b.Report();
  // The reports are of the second match: both tell the same one, judged and checked on both devices throughout.
  online_test::ExpectSameMatch(ra, rb);
  EXPECT_EQ(Component(ra, "OnlineRematch")["match"], 2);
  EXPECT_EQ(Component(ra, "MatchmakingManager")["roomName"], Component(rb, "MatchmakingManager")["roomName"]);
  for (const json* r : {&ra, &rb}) {
    const json m = Matches(*r);
    ASSERT_EQ(m.size(), 2u) << r->dump().substr(0, 2000);
    EXPECT_NE(m[0]["color"], m[1]["color"]) << "the sides were not swapped";
    // 250 taken at each begin, 500 paid to each winner.
    EXPECT_EQ(m[0]["coinsAtBegin"], 5000 - 250);
    EXPECT_EQ(m[0]["coinsAtEnd"], m[0]["coinsAtBegin"].get<int>() + (m[0]["won"] == true ? 500 : 0));
    EXPECT_EQ(m[1]["coinsAtBegin"], m[0]["coinsAtEnd"].get<int>() - 250);
    EXPECT_EQ(m[1]["coinsAtEnd"], m[1]["coinsAtBegin"].get<int>() + (m[1]["won"] == true ? 500 : 0));
    EXPECT_EQ(Coins(*r), m[1]["coinsAtEnd"]);
    for (const json& match : m) {
      EXPECT_EQ(match["disputes"], 0);
      EXPECT_EQ(match["disputesOfOpponent"], 0);
    }
  }
  // The last match's Black began the rematch, as White.
  const json ma = Matches(ra), mb = Matches(rb);
  EXPECT_NE(ma[0]["color"], mb[0]["color"]);
  EXPECT_NE(ma[1]["won"], mb[1]["won"]);
  const json ca = Component(ra, "CarromGameManager");
  const int32_t white = ca["playerColor"] == "WHITE" ? ca["player"].get<int>() : ca["opponentPlayer"].get<int>();
  EXPECT_EQ(Component(ra, "OnlineRematch")["beginner"], white);
}

// The one who asked is told, then sent home; the one who declined went home itself. No second stake is taken.
TEST_F(OnlineRematchProcessTest, ADeclineALeaveOrADroppedLinkSendsTheOneWhoAskedHome) {
  const struct {
    const char* name;
    const char* answersB;
    bool killB;  // once it is offered a rematch: its link drops
  } cases[] = {{"declines", "no", false}, {"leaves", nullptr, false}, {"drops", nullptr, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [a, b] = Meet(c.name, "yes", c.answersB);
    if (c.killB) {
      const bool offered = b.LogSays("rematch: offered", 120);
      b.Kill();
      if (!offered) a.Kill();
      ASSERT_TRUE(offered) << b.Log();
    } else {
      EXPECT_EQ(b.Wait(240), 0) << b.Log();
    }
    EXPECT_EQ(a.Wait(240), 0) << a.Log();
    const json ra = a.Report();
    EXPECT_EQ(ra["scene"], "menu") << a.Log();
    ASSERT_EQ(Matches(ra).size(), 1u);
    EXPECT_EQ(Coins(ra), Matches(ra)[0]["coinsAtEnd"]);
    if (!c.killB) {
      EXPECT_EQ(b.Report()["scene"], c.answersB ? "menu" : "OnlineMatch");
    }
  }
}

}  // namespace
}  // namespace game

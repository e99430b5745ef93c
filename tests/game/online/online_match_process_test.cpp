// Whole online matches between two headless `carrom` processes through a real room server on loopback, each
// device played by --autoplay: both reports must tell the same match.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "net/server/room_server.h"
#include "tests/game/online/device_process.h"

namespace game {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using online_test::Component;
using online_test::Device;
using online_test::ExpectSameMatch;
using online_test::Launch;

class OnlineMatchProcessTest : public online_test::DeviceProcessTest {
 protected:
  // The waiting device, then the one that joins it; both run until their autoplay ends the run.
  std::pair<json, json> Play(std::vector<std::string> first, std::vector<std::string> (*second)(const std::string&)) {
    Device a = Launch(dir, "a", server->Port(), first);
    std::optional<std::string> room = a.WaitingRoom();
    if (!room) {
      a.Kill();
      ADD_FAILURE() << "the first device never waited in a room:\n" << a.Log();
      return {};
    }
    Device b = Launch(dir, "b", server->Port(), second(*room));
    EXPECT_EQ(b.Wait(), 0) << b.Log();
    EXPECT_EQ(a.Wait(), 0) << a.Log();
    return {a.Report(), b.Report()};
  }

  static json Manager(const json& report) { return Component(report, "CarromGameManager"); }
  static int Coins(const json& report) { return Prefs(report).value("coins", 5000); }
  static int Xp(const json& report) { return Prefs(report).value("xp", 0); }
  static json Prefs(const json& report) {
    return report.is_object() && report.contains("prefs") ? report["prefs"] : json::object();
  }
};

TEST_F(OnlineMatchProcessTest, ARandomRoomForACityStakeIsPlayedToTheEndAndTheWinnerPaidTwiceTheStake) {
  auto [a, b] = Play({"--online", "random:2", "--autoplay", "11", "--seed", "11"},
                     [](const std::string&) -> std::vector<std::string> {
                       return {"--online", "random:2", "--autoplay", "12", "--seed", "12"};
                     });
  ExpectSameMatch(a, b);
  // London: a stake of 2500 taken from both profiles of 5000; the winner is paid 5000.
  const bool aWon = Manager(a)["IsPlayerWon"] == true;
  EXPECT_EQ(Coins(aWon ? a : b), 7500);
  EXPECT_EQ(Coins(aWon ? b : a), 2500);
  EXPECT_EQ(Manager(aWon ? a : b)["wonCoins"], 5000);
  EXPECT_EQ(Xp(aWon ? a : b), 50);
  EXPECT_EQ(Xp(aWon ? b : a), 25);
}

TEST_F(OnlineMatchProcessTest, APrivateRoomJoinedByItsCodeIsPlayedToTheEndAndPaysNothingBack) {
  auto [a, b] = Play({"--online", "create", "--autoplay", "21", "--seed", "21"},
                     [](const std::string& code) -> std::vector<std::string> {
                       return {"--online", "join:" + code, "--autoplay", "22", "--seed", "22"};
                     });
  ExpectSameMatch(a, b);
  const json mm = Component(a, "MatchmakingManager");
  const std::string code = mm.value("roomName", "");
  EXPECT_EQ(code.size(), 4u);
  EXPECT_EQ(std::to_string(mm.value("roomId", 0)), code);
  // The launch settings' stake of 250 is taken in a private match, and nothing is paid back.
  EXPECT_EQ(Coins(a), 4750);
  EXPECT_EQ(Coins(b), 4750);
}

// The opponent gives up (home) or its process is killed: the one who stayed wins a second after it is seen gone,
// and is paid.
class OpponentGoneTest : public OnlineMatchProcessTest {
 protected:
  void ExpectStayerWon(const json& stayer) {
    json m = Manager(stayer);
    EXPECT_TRUE(m.value("isGameOver", false));
    EXPECT_TRUE(m.value("IsPlayerWon", false));
    EXPECT_LT(m.value("playerScore", 9), m.value("winscore", 9));
    EXPECT_EQ(Component(stayer, "MatchmakingManager")["state"], "OpponentLeft");
    EXPECT_EQ(Coins(stayer), 5250);  // Delhi: 250 taken, 500 paid
    EXPECT_EQ(Xp(stayer), 50);
  }
};

TEST_F(OpponentGoneTest, AnOpponentWhoGivesUpMidMatchLoses) {
  Device a = Launch(dir, "a", server->Port(), {"--online", "random:0", "--autoplay", "31", "--seed", "31"});
  ASSERT_TRUE(a.WaitingRoom()) << a.Log();
  Device b = Launch(dir, "b", server->Port(), {"--online", "random:0", "--autoplay", "32:3", "--seed", "32"});
  EXPECT_EQ(b.Wait(), 0) << b.Log();
  EXPECT_EQ(a.Wait(), 0) << a.Log();
  ExpectStayerWon(a.Report());
  json quitter = b.Report();
  EXPECT_EQ(quitter["scene"], "menu");
  EXPECT_EQ(Coins(quitter), 4750);
}

TEST_F(OpponentGoneTest, AnOpponentWhoseProcessIsKilledLoses) {
  Device a = Launch(dir, "a", server->Port(), {"--online", "random:0", "--autoplay", "41", "--seed", "41"});
  ASSERT_TRUE(a.WaitingRoom()) << a.Log();
  Device b = Launch(dir, "b", server->Port(), {"--online", "random:0", "--autoplay", "42", "--seed", "42"});
  // Killed once the match runs: after its first judged shot.
  ASSERT_TRUE(b.LogSays("shot judged", 30)) << b.Log();
  b.Kill();
  EXPECT_EQ(a.Wait(), 0) << a.Log();
  ExpectStayerWon(a.Report());
}

}  // namespace
}  // namespace game

// An invitation between two headless `carrom` processes that share the local social network's folder, on a real
// room server on loopback: A creates a private room and invites its friend; B, started with the invitation's
// link, finds the private-game panel open with A's code, joins, and the two play.
#include <gtest/gtest.h>

#include "tests/game/online/device_process.h"

namespace game {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using online_test::Component;
using online_test::Device;
using online_test::Launch;

class InvitationProcessTest : public online_test::DeviceProcessTest {
 protected:
  // A user of the shared folder, signed in from an earlier run, whose friend is the other one.
  std::string Social(const std::string& id, const std::string& name, const std::string& friendId) {
    const fs::path file = dir / (id + ".json");
    std::ofstream(file) << json{{"id", id},          {"first_name", name}, {"friends", {{{"id", friendId}}}},
                                {"logged_in", true}, {"delay", 0.1},       {"shared_dir", (dir / "shared").string()}}
                               .dump();
    return file.string();
  }
  std::string Script(const std::string& name, const std::string& text) {
    const fs::path file = dir / (name + ".txt");
    std::ofstream(file) << text;
    return file.string();
  }
  // The one request in the shared folder once A has sent it; empty after about 30 s.
  fs::path WaitForRequest() const {
    for (int i = 0; i < 300; ++i) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(dir / "shared" / "requests", ec))
        if (entry.path().extension() == ".json") return entry.path();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }
};

TEST_F(InvitationProcessTest, TheInvitedFriendOpensThePrivatePanelWithTheCodeAndJoinsTheRoom) {
  // A invites once its room is up, then gives up after two judged shots, so that B wins and both runs end.
  Device a = Launch(dir, "a", server->Port(),
                    {"--online", "create", "--social", Social("1001", "Asha", "1002"), "--script",
                     Script("a", "at 6 click inviteFriend\n"), "--autoplay", "51:2", "--seed", "51"});
  const std::optional<std::string> code = a.WaitingRoom();
  ASSERT_TRUE(code) << a.Log();
  const fs::path request = WaitForRequest();
  ASSERT_FALSE(request.empty()) << a.Log();
  std::ifstream in(request);
  EXPECT_EQ(json::parse(in)["data"], *code);

  const std::string link = "https://ravelo.games/carrom?request_ids=" + request.stem().string() + "&ref=notif";
  Device b = Launch(dir, "b", server->Port(),
                    {"--scene", "menu", "--social", Social("1002", "Ravi", "1001"), "--link", link, "--script",
                     Script("b", "at 2 report " + (dir / "b_panel.json").string() + "\nat 2.5 click JoinButton\n"),
                     "--autoplay", "52", "--seed", "52"});
  EXPECT_EQ(b.Wait(), 0) << b.Log();
  EXPECT_EQ(a.Wait(), 0) << a.Log();

  // Before the join: the private-game panel open on the join form, holding A's code.
  std::ifstream panelIn(dir / "b_panel.json");
  const json panel = json::parse(panelIn, nullptr, false);
  auto object = [&panel](const std::string& name) {
    for (const json& o : panel["objects"])
      if (o["name"] == name) return o;
    return json::object();
  };
  EXPECT_TRUE(object("PrivateGamePanel").value("active", false));
  EXPECT_TRUE(object("JoinPanel").value("active", false));
  EXPECT_EQ(object("CodeField")["components"]["InputField"].value("text", ""), *code) << object("CodeField");
  // After it: B played in A's room and won when A gave up; the request was consumed.
  const json b_ = b.Report();
  EXPECT_EQ(Component(b_, "MatchmakingManager").value("roomName", ""), *code);
  EXPECT_TRUE(Component(b_, "CarromGameManager").value("IsPlayerWon", false)) << b_.dump().substr(0, 1500);
  EXPECT_FALSE(fs::exists(request));
}

}  // namespace
}  // namespace game

// The leaderboard over the local social network's scores: a signed-in player's XP is posted, a tab lists the
// period's players best first with their pictures, and the player's own row shows its rank and points.
#include <filesystem>

#include "assets/asset_names.h"
#include "engine/platform/local_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/profile/leader_board_manager.h"
#include "game/ui/list.h"
#include "tests/game/menu/social_fixture.h"

namespace game {
namespace {

class LeaderBoardTest : public SocialFixture {
 protected:
  // Another player on the same shared folder, who posted `score` at the current local time.
  void OtherPlayerPosts(const std::string& id, const std::string& name, int score) {
    services::LocalSocialConfig c = Config();
    c.user = {id, name, std::string(CARROM_ASSET_DIR) + "/avatar_3.png"};
    c.loggedIn = true;
    c.delay = 0;
    services::LocalSocialNetwork other(c);
    other.Init([] {});
    other.Graph(services::GraphMethod::Post, "me/scores?score=" + std::to_string(score),
                [](const services::SocialAnswer& a) { ASSERT_TRUE(a.ok()) << a.error; });
    other.Poll(0);
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    auto* list = Find("RankList")->GetComponent<ui::ListView>();
    engine::Object* content = list->scroll->content->object();
    for (size_t i = 0; i < content->ChildCount(); ++i)
      if (engine::Object* row = content->GetChild(i); !row->IsDestroyed())
        rows.push_back(row->GetChild(0)->GetComponent<engine::Text>()->text);  // the row's caption
    return rows;
  }
};

TEST_F(LeaderBoardTest, ATabListsThePlayersBestFirstWithTheirPicturesAndThePlayersOwnRank) {
  services::LocalSocialConfig c = Config();
  c.loggedIn = true;
  Install(c);
  GuestProfile("Asha");
  Store().SetInt("xp", 450);
  Start();
  RunSeconds(1.5);
  OtherPlayerPosts("1002", "Ravi", 900);
  OtherPlayerPosts("1003", "Mira", 120);
  ASSERT_TRUE(LeaderBoardManager::getInstance()->socialSignedIn);
  Click("LeaderBoardButton");
  Click("AllTimeTab");
  RunSeconds(0.6);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1.  Ravi   900 XP", "2.  Asha   450 XP", "3.  Mira   120 XP"}));
  EXPECT_FALSE(Shown("RankLoader"));
  EXPECT_EQ(TextOf("PlayerRank"), "2");
  EXPECT_EQ(TextOf("PlayerPoint"), "450");
  // Each row's picture is the player's own, fetched and checked (Mira's is a real avatar PNG too).
  RunSeconds(1);
  auto* content = Find("RankList")->GetComponent<ui::ListView>()->scroll->content->object();
  engine::Object* ravi = content->GetChild(0)->FindChild("Picture");
  ASSERT_NE(ravi, nullptr);
  EXPECT_NE(ravi->GetComponent<engine::Image>()->sprite, assets::kAvatars[0]) << "Ravi's picture was not shown";

  // The day's board a week later lists only the player, whose entry a tab posts afresh.
  engine::LocalClock::SetOverride(engine::LocalDateTime{2026, 3, 18, 12, 0, 0, 0});
  Click("TodayTab");
  RunSeconds(0.6);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1.  Asha   450 XP"}));
  EXPECT_FALSE(Shown("RankLoader"));
}

}  // namespace
}  // namespace game

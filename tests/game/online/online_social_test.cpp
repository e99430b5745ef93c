// The online match's social side, two devices in one process on a real room server: the "pic" property and the
// opponent's picture it selects, the private-match invitation, and the winner's double-coins offer that pays
// only for a rewarded video watched to the end.
#include "assets/asset_names.h"
#include "engine/platform/local_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_new.h"
#include "services/local_ad_mediation.h"
#include "services/local_social_network.h"
#include "services/platform.h"
#include "tests/game/online/online_pair_fixture.h"
#include "tests/engine/store/temp_folder.h"
#include "tests/services/file_bytes.h"

namespace game {
namespace {

class OnlineSocialTest : public OnlinePairTest {
 protected:
  void TearDown() override {
    OnlinePairTest::TearDown();
    engine::LocalClock::SetOverride(std::nullopt);
  }
  services::LocalSocialConfig User(const std::string& id, const std::string& picture) {
    services::LocalSocialConfig c;
    c.user = {id, "User" + id, picture};
    c.friends = {{id == "1001" ? "1002" : "1001", "Friend", ""}};
    c.loggedIn = true;
    c.delay = 0.05;
    c.sharedDir = dir;
    return c;
  }
  // A device with its social identity, the avatar it stored and an advert controller, waiting in or joining a room.
  std::unique_ptr<OnlineDevice> Device(LevelManager::GameMode mode, services::LocalSocialConfig social, int avatar) {
    auto d = std::make_unique<OnlineDevice>(mode);
    d->In([&] {
      keys::kAvatar.Set(avatar);
      keys::kName.Set(social.user.firstName);
      auto& platform = d->rt.Service<services::Platform>();
      platform.Install(std::make_unique<services::LocalSocialNetwork>(social));
      platform.Install(std::make_unique<services::LocalAdMediation>(services::LocalAdConfig{.latency = 0.1, .length = 3}));
      platform.social().Init([] {});
      d->rt.CreateObject("AdsManager_new")->AddComponent<AdsManager_new>();
      d->rt.Flush();
    });
    return d;
  }
  void MeetPrivately(int avatarA, int avatarB) {
    a = Device(LevelManager::GameMode::CREATE_ROOM, User("1001", std::string(CARROM_ASSET_DIR) + "/avatar_6.png"), avatarA);
    a->Open();
    ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == MatchmakingManager::State::Waiting; }));
    b = Device(LevelManager::GameMode::JOIN_ROOM, User("1002", ""), avatarB);
    b->levels->roomName = a->client().RoomName();
    b->Open();
    ASSERT_TRUE(RunUntil([&] { return a->manager->IsGameStarted && b->manager->IsGameStarted; }));
  }
  static std::string Sprite(const OnlineDevice& d, bool left) {
    engine::Object* avatar = left ? d.manager->hud.leftAvatar : d.manager->hud.rightAvatar;
    return avatar->GetComponent<engine::Image>()->sprite;
  }
  std::string Pic(OnlineDevice& d, int32_t actor) {
    const auto& players = d.client().Players();
    auto p = players.find(actor);
    if (p == players.end() || !p->second.properties.count("pic")) return "";
    const std::string* pic = p->second.properties.at("pic").Get<std::string>();
    return pic ? *pic : "";
  }

  engine::TempFolder folder;
  std::filesystem::path dir = folder.path();
};

TEST_F(OnlineSocialTest, TheSocialPictureTravelsAsTheUserIdAndAnAvatarAsItsIndex) {
  MeetPrivately(keys::kAvatarSocialPicture, 3);
  EXPECT_EQ(Pic(*b, a->manager->player), "1001");
  EXPECT_EQ(Pic(*a, b->manager->player), "Empty:3");
  EXPECT_EQ(Sprite(*a, false), assets::kAvatars[3]);
  // The watcher fetches the signed-in opponent's picture by id, checked, from the social network.
  ASSERT_TRUE(RunUntil([&] { return Sprite(*b, false).find("carrom-pictures") != std::string::npos; }, 600))
      << Sprite(*b, false);

  // An index past the avatars, or no picture at all, leaves the picture as it was.
  b->In([&] { b->client().SetPlayerProperties({{"pic", net::Value(std::string("Empty:40"))}}); });
  ASSERT_TRUE(RunUntil([&] { return Pic(*a, b->manager->player) == "Empty:40"; }, 600));
  a->In([&] { a->manager->SetOpponentImage(); });
  EXPECT_EQ(Sprite(*a, false), assets::kAvatars[3]);
}

TEST_F(OnlineSocialTest, APrivateMatchInvitationCarriesTheRoomCodeToTheFriend) {
  MeetPrivately(0, 0);
  a->In([&] { a->manager->ShareMatchCodeFacebook(); });
  Frames(10);
  const auto requests = dir / "requests";
  ASSERT_TRUE(std::filesystem::exists(requests));
  auto file = std::filesystem::directory_iterator(requests)->path();
  const auto stored = nlohmann::json::parse(services::FileBytes(file));
  EXPECT_EQ(stored["data"], a->client().RoomName());
  EXPECT_EQ(stored["title"], "Private Match");
  EXPECT_EQ(stored["to"], nlohmann::json::array({"1002"}));
}

TEST_F(OnlineSocialTest, TheWinnerIsOfferedDoubleCoinsByTheDayRuleAndPaidOnlyForAWatchedVideo) {
  engine::LocalClock::SetOverride(engine::LocalDateTime{2026, 3, 10, 12, 0, 0, 0});
  MeetPrivately(0, 0);
  Frames(30);  // the rewarded videos load
  b->In([&] { b->manager->LeaveAndGoHome(); });
  ASSERT_TRUE(RunUntil([&] { return a->manager->hud.home->activeSelf(); }));
  ASSERT_TRUE(a->manager->online.doubleCoins->activeSelf());
  const int coins = a->Coins();
  a->In([&] { a->manager->online.doubleCoins->GetComponent<engine::Button>()->Click(); });
  EXPECT_FALSE(a->manager->online.doubleCoins->activeSelf());
  a->In([&] { EXPECT_EQ(keys::kDoubleCoin.Get(), 10); });
  auto* ads = dynamic_cast<services::LocalAdMediation*>(&a->rt.Service<services::Platform>().ads());
  ASSERT_TRUE(RunUntil([&] { return ads->presented() && ads->presented()->rewarded; }, 600));
  // A private match's stake is the launch settings' 250: four times that.
  EXPECT_EQ(a->Coins(), coins + 1000);
  EXPECT_EQ(a->manager->online.rewardMessage->text, "You have received 1000 coins.");
}

TEST(DoubleCoinsDayRule, OffersAgainOnlyTwoOrMoreDaysOfTheMonthApart) {
  struct Case {
    int stored, today;
    bool offered;
  };
  const Case cases[] = {{100, 10, true}, {10, 10, false}, {10, 11, false}, {10, 12, true},
                        {12, 10, true},  {31, 1, true},   {1, 2, false},   {2, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(CarromGameManager::DoubleCoinsDayRule(c.stored, c.today), c.offered) << c.stored << " " << c.today;
}

}  // namespace
}  // namespace game

// REMATCH on the online game-over panel, on two devices in one process through a real room server: what each
// device shows of the other's answer, the new match in the same room, and the ways an offer is withdrawn.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_new.h"
#include "game/modes/online/online_rematch.h"
#include "services/local_ad_mediation.h"
#include "services/platform.h"
#include "tests/game/online/online_pair_fixture.h"

namespace game {
namespace {

using S = OnlineRematch::State;

class OnlineRematchTest : public OnlinePairTest {
 protected:
  static OnlineRematch& Offer(OnlineDevice& d) { return *d.manager->rematch; }
  static S State(OnlineDevice& d) { return Offer(d).state(); }
  static std::string Status(OnlineDevice& d) {
    const engine::Text* t = Offer(d).status;
    return t->object()->activeInHierarchy() ? t->text : std::string();
  }
  static bool RematchShown(OnlineDevice& d) { return Offer(d).button->activeInHierarchy(); }
  static void Press(OnlineDevice& d) {
    d.In([&] { Offer(d).button->GetComponent<engine::Button>()->Click(); });
  }
  // A's win on both devices, as its verdict's "GameOver" would end the match; then both panels are open.
  void EndMatch() {
    const int32_t winner = a->manager->player;
    a->In([&] { a->manager->GameOver(winner); });
    b->In([&] { b->manager->GameOver(winner); });
    ASSERT_TRUE(RunUntil([&] { return State(*a) == S::Offered && State(*b) == S::Offered; }, 600));
    EXPECT_TRUE(RematchShown(*a));
    EXPECT_TRUE(a->manager->hud.home->activeInHierarchy());
    EXPECT_EQ(Status(*a), "");
  }
  // Both devices in the new match of that number, once it has begun.
  bool InMatch(int match) {
    return RunUntil([&] {
      a->Bind();
      b->Bind();
      return Offer(*a).match() == match && Offer(*b).match() == match && a->manager->IsGameStarted &&
             b->manager->IsGameStarted;
    });
  }
  // The menu's advert controller on A, over an advert network that fills at once: the HOME path shows an
  // interstitial.
  static services::LocalAdMediation& Adverts(OnlineDevice& d) {
    auto ads = std::make_unique<services::LocalAdMediation>(services::LocalAdConfig{.latency = 0});
    services::LocalAdMediation& local = *ads;
    d.rt.Service<services::Platform>().Install(std::move(ads));
    d.In([&] { d.rt.CreateObject("AdsManager_new")->AddComponent<AdsManager_new>(); });
    return local;
  }
  int32_t BlackOf(OnlineDevice& d) {
    return d.manager->playerColor == PuckColor::BLACK ? d.manager->player : d.manager->opponentPlayer;
  }
  static int LivePieces(OnlineDevice& d) {
    int live = 0;
    d.In([&] { live = static_cast<int>(std::count_if(d.manager->pucks.begin(), d.manager->pucks.end(), [](const Puck& p) { return p.Alive(); })); });
    return live;
  }
};

TEST_F(OnlineRematchTest, BothAcceptAndANewMatchBeginsInTheSameRoomSidesSwappedForTheStakeAgain) {
  Meet();
  const services::LocalAdMediation& ads = Adverts(*a);
  const std::string room = a->client().RoomName();
  for (int match = 2; match <= 3; ++match) {
    SCOPED_TRACE(match);
    const int32_t black = BlackOf(*a);
    std::vector<int32_t> oldViews;
    for (const Puck& p : a->manager->pucks) oldViews.push_back(p.networkView->viewId);
    const int coinsA = a->Coins(), coinsB = b->Coins();
    // An answer from the last rematch is not one for this match.
    EndMatch();
    EXPECT_EQ(a->Coins(), coinsA + 500);
    Press(*a);
    EXPECT_EQ(State(*a), S::Waiting);
    EXPECT_EQ(Status(*a), OnlineRematch::kWaitingText);
    EXPECT_FALSE(Offer(*a).button->GetComponent<engine::Button>()->interactable) << "REMATCH answers once";
    ASSERT_TRUE(RunUntil([&] { return State(*b) == S::Wanted; }));
    EXPECT_EQ(Status(*b), OnlineRematch::kWantedText);
    EXPECT_TRUE(RematchShown(*b));
    Press(*b);
    ASSERT_TRUE(InMatch(match)) << "no rematch began";
    EXPECT_EQ(a->client().RoomName(), room);
    EXPECT_FALSE(ads.presented()) << "an advert between the matches";
    // The last match's Black begins, as White; a fresh board of new pieces, scores at 0, the stake taken again.
    for (OnlineDevice* d : {a.get(), b.get()}) {
      EXPECT_EQ(d->manager->playingPlayer, black);
      EXPECT_EQ(d->manager->playerColor, d->manager->player == black ? PuckColor::WHITE : PuckColor::BLACK);
      EXPECT_EQ(d->manager->playerScore + d->manager->opponentScore, 0);
      EXPECT_EQ(LivePieces(*d), 19);
      for (int32_t old : oldViews) EXPECT_EQ(d->Piece(old), nullptr) << "view " << old << " of the last match";
    }
    EXPECT_EQ(a->Coins(), coinsA + 500 - 250);
    EXPECT_EQ(b->Coins(), coinsB - 250);
    // Each device judges its own shots and checks the other's, as in a first match.
    ASSERT_TRUE(RunUntil([&] { return Shooter().MayShoot(); }));
    EXPECT_EQ(Shooter().manager->player, black);
    Shoot(-0.6f, {0, Shooter().manager->player == a->manager->player ? 0.4f : -0.4f});
    ASSERT_TRUE(RunUntil([&] { return Shooter().manager->player != black && Shooter().MayShoot(); }));
    ExpectSameBoard();
    EXPECT_EQ(a->manager->referee().disputes() + b->manager->referee().disputes(), 0);
  }
  // The watcher's check runs in a rematch as in a first match: a win that no verdict gave is a dispute, which
  // ends the match in the watcher's favour; a disputed match offers no rematch.
  OnlineDevice& cheater = Shooter();
  OnlineDevice& honest = Watcher();
  cheater.In([&] {
    net::NetworkView* v = cheater.manager->view();
    v->Rpc("PlayerScoredPoint", net::Target::Others, cheater.manager->player, 9, engine::Vec3{0, 0, 0},
           int32_t{cheater.manager->playerColor});
    v->Rpc("GameOver", net::Target::Others, cheater.manager->player);
  });
  ASSERT_TRUE(RunUntil([&] { return honest.manager->isGameOver && cheater.manager->isGameOver; }, 600));
  EXPECT_GT(honest.manager->referee().disputes(), 0);
  EXPECT_TRUE(honest.manager->IsPlayerWon);
  Frames(120);  // the curtain has closed
  for (OnlineDevice* d : {&cheater, &honest}) {
    EXPECT_TRUE(d->manager->hud.home->activeInHierarchy());
    EXPECT_EQ(State(*d), S::Playing);
    EXPECT_FALSE(RematchShown(*d));
  }
}

// Both devices know who begins a rematch: a begin from the master that names the other player is refused, and
// the match begins when the master sends the agreed one.
TEST_F(OnlineRematchTest, ARematchBegunByTheWrongPlayerIsRefused) {
  Meet();
  const int32_t black = BlackOf(*a);
  EndMatch();
  Press(*a);
  ASSERT_TRUE(RunUntil([&] { return State(*b) == S::Wanted; }));
  Press(*b);
  // B starts its rematch scene; the master A follows it, but has not yet heard B's scene say "ready".
  auto alone = [&](OnlineDevice& d, const std::function<bool()>& done) {
    for (int i = 0; i < 6000 && !done(); ++i) {
      d.rt.Tick(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  };
  ASSERT_TRUE(alone(*b, [&] { b->Bind(); return Offer(*b).match() == 2; }));
  ASSERT_TRUE(alone(*a, [&] { a->Bind(); return Offer(*a).match() == 2; }));
  ASSERT_TRUE(Offer(*a).Resuming());
  // A's "BeginGame" of 0 has the master begin; of 1, the other player.
  const int32_t wrong = black == a->client().LocalActor() ? 1 : 0;
  a->In([&] { a->manager->view()->Rpc("BeginGame", net::Target::Others, wrong); });
  Frames(30);
  ASSERT_TRUE(InMatch(2));
  for (OnlineDevice* d : {a.get(), b.get()}) {
    EXPECT_EQ(d->manager->playingPlayer, black);
    EXPECT_EQ(d->manager->playerColor, d->manager->player == black ? PuckColor::WHITE : PuckColor::BLACK);
  }
}

// A private match's rematch stays in the room of its code, takes the stake again and pays nothing, as the first.
TEST_F(OnlineRematchTest, APrivateRoomsRematchIsPlayedInThatRoomAndPaysNothing) {
  Meet(LevelManager::GameMode::CREATE_ROOM);
  const std::string code = a->client().RoomName();
  EndMatch();
  Press(*a);
  ASSERT_TRUE(RunUntil([&] { return State(*b) == S::Wanted; }));
  Press(*b);
  ASSERT_TRUE(InMatch(2)) << "no rematch began";
  EXPECT_EQ(a->client().RoomName(), code);
  EXPECT_EQ(b->client().RoomName(), code);
  EXPECT_EQ(a->Coins(), 5000 - 2 * 250);
  EXPECT_EQ(b->Coins(), 5000 - 2 * 250);
}

// One who declines (HOME), cannot pay, or goes: the one who asked is told and sent home; one who had not answered
// is told and stays on the panel, HOME still there.
TEST_F(OnlineRematchTest, AnOfferDeclinedOrLeftIsToldAndSendsTheOneWhoAskedHome) {
  enum class B { Declines, Goes, CannotPay };
  const struct {
    const char* name;
    bool aAsked;
    B b;
    S aSees;
    const char* aReads;
  } cases[] = {
      {"declined while asked", true, B::Declines, S::Declined, OnlineRematch::kDeclinedText},
      {"declined unasked", false, B::Declines, S::Declined, OnlineRematch::kDeclinedText},
      {"gone while asked", true, B::Goes, S::Left, OnlineRematch::kLeftText},
      {"gone unasked", false, B::Goes, S::Left, OnlineRematch::kLeftText},
      {"too poor to accept", true, B::CannotPay, S::Declined, OnlineRematch::kDeclinedText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // B's 250 coins pay this match's stake, and leave nothing for another.
    Meet(LevelManager::GameMode::MULTIPLAYER, c.b == B::CannotPay ? 250 : 5000);
    const services::LocalAdMediation& ads = Adverts(*a);
    EndMatch();
    if (c.aAsked) Press(*a);
    if (c.b == B::Declines) b->In([&] { b->manager->LeaveAndGoHome(); });
    if (c.b == B::Goes) b->In([&] { b->client().Disconnect(); });
    if (c.b == B::CannotPay) {
      ASSERT_TRUE(RunUntil([&] { return State(*b) == S::Wanted; }));
      Press(*b);
      EXPECT_EQ(State(*b), S::NoCoins);
      EXPECT_EQ(Status(*b), "Not enough coins for a rematch: it takes 250 coins");
      EXPECT_FALSE(RematchShown(*b));
      EXPECT_EQ(b->Coins(), 0) << "nothing taken";
    }
    ASSERT_TRUE(RunUntil([&] { return State(*a) == c.aSees; }, 1200)) << static_cast<int>(State(*a));
    EXPECT_EQ(Status(*a), c.aReads);
    EXPECT_FALSE(RematchShown(*a));
    // The notice is read first, then the panel's HOME path, as HOME takes it.
    const int noticeFrames = static_cast<int>(OnlineRematch::kNoticeSeconds / kFrame);
    Frames(noticeFrames / 2);
    EXPECT_EQ(a->rt.SceneName(), "OnlineMatch");
    Frames(noticeFrames);
    EXPECT_EQ(a->rt.SceneName(), c.aAsked ? "menu" : "OnlineMatch");
    EXPECT_EQ(ads.presented().has_value(), c.aAsked) << "the HOME path shows its interstitial";
    if (!c.aAsked) {
      EXPECT_TRUE(a->manager->hud.home->activeInHierarchy());
    }
    EXPECT_EQ(a->client().InRoom(), !c.aAsked);
    if (c.b != B::Goes) {
      EXPECT_EQ(b->rt.SceneName(), "menu");
    }
    a.reset();
    b.reset();
  }
}

}  // namespace
}  // namespace game

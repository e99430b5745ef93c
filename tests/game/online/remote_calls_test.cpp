// The remote calls of the online match one by one, between two devices in one process and a real room server.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/harness/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/text.h"
#include "game/board/puck_color.h"
#include "game/menu/menu_manager.h"
#include "game/modes/online/striker_animator.h"
#include "tests/game/online/online_pair_fixture.h"

namespace game {
namespace {

using Mode = LevelManager::GameMode;

int OwnedBy(OnlineDevice& d, int32_t actor) {
  int n = 0;
  d.In([&] {
    for (const Puck& p : d.manager->pucks) n += p.Alive() && p.networkView->ownerActor == actor;
  });
  return n;
}

TEST_F(OnlinePairTest, BeginGameLaysOutOneBoardAndTheBeginnerPlaysWhiteAndOwnsThePieces) {
  Meet();
  CarromGameManager &ma = *a->manager, &mb = *b->manager;
  EXPECT_TRUE(a->client().IsMasterClient());
  EXPECT_EQ(ma.opponentPlayer, mb.player);
  EXPECT_EQ(mb.opponentPlayer, ma.player);
  EXPECT_NE(ma.playerColor, mb.playerColor);
  OnlineDevice& first = Shooter();
  EXPECT_EQ(first.manager->playerColor, PuckColor::WHITE);
  EXPECT_EQ(a->manager->playingPlayer, b->manager->playingPlayer);
  ASSERT_EQ(ma.pucks.size(), 19u);
  ASSERT_EQ(mb.pucks.size(), 19u);
  ExpectSameBoard(0);
  EXPECT_EQ(OwnedBy(*a, first.manager->player), 19);
  EXPECT_EQ(OwnedBy(*b, first.manager->player), 19);
  // Each device sees both strikers; the joining one looks at the board turned, its striker at the top.
  EXPECT_NE(ma.playerStriker, nullptr);
  EXPECT_NE(ma.opponentStriker, nullptr);
  EXPECT_NE(mb.playerStriker, nullptr);
  EXPECT_NE(mb.opponentStriker, nullptr);
  EXPECT_GT(b->Striker()->Position().y, 0);
  EXPECT_FLOAT_EQ(b->rt.FindObjectOfType<engine::Camera>()->object()->Rotation(), 180);
  EXPECT_FLOAT_EQ(a->rt.FindObjectOfType<engine::Camera>()->object()->Rotation(), 0);
  const std::string banner = std::string("Collect ") + PuckColor::Name(ma.playerColor) + " coins";
  EXPECT_EQ(ma.online.playerPuckMessage->text, banner);
  // A random-opponent match takes the stake of Delhi from both.
  EXPECT_EQ(a->Coins(), 4750);
}

TEST_F(OnlinePairTest, PlacementReachesTheWatcherAndTheShotStartsAlikeAndEndsCorrected) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  const int32_t shooter = s.manager->player;
  s.In([&] { static_cast<OnlineStrikerMover*>(s.manager->ownMover())->PlaceAt(0.7f); });
  engine::Object* seen = w.Piece(s.Striker()->GetComponent<net::NetworkView>()->viewId);
  ASSERT_TRUE(RunUntil([&] { return std::abs(seen->Position().x - 0.7f) < 1e-5f; })) << "event 101 lost";
  Shoot(0, {6, 0});
  // The turn passes: the watcher's correction came before the hand-over, the pieces follow the turn.
  ASSERT_TRUE(RunUntil([&] { return w.MayShoot(); }));
  ExpectSameBoard();
  EXPECT_EQ(OwnedBy(*a, w.manager->player), 19);
  EXPECT_EQ(a->manager->playingPlayer, w.manager->player);
  EXPECT_EQ(b->manager->playingPlayer, w.manager->player);
  EXPECT_NE(shooter, w.manager->player);
}

TEST_F(OnlinePairTest, APocketedPieceIsCreditedOnBothDevicesAndTheShooterShootsAgain) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  const PuckColor::Color own = s.manager->playerColor;
  int32_t pocketed = 0;
  Shoot(0, {6, 0}, [&](OnlineDevice& d) {
    for (const Puck& p : d.manager->pucks)
      if (p.Alive() && p.puckcolor->suit == own && !pocketed) {
        pocketed = p.networkView->viewId;
        IntoPocket(d, p.piece().Get());
      }
  });
  ASSERT_TRUE(RunUntil([&] { return !w.Piece(pocketed) && s.MayShoot(); }));
  EXPECT_EQ(s.manager->playerScore, 1);
  EXPECT_EQ(w.manager->opponentScore, 1);
  EXPECT_EQ(w.manager->hud.rightScoreView->text, "1");
  EXPECT_EQ(s.manager->hud.leftScoreView->text, "1");
  EXPECT_TRUE(s.manager->IsMyTurn()) << "a pocketed own piece earns another shot";
  ExpectSameBoard();
}

TEST_F(OnlinePairTest, APocketedStrikerIsAFoulShownOnBothAndThePenaltyPieceComesBackOnBoth) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  const int32_t shooter = s.manager->player;
  int32_t scored = 0;
  // First a point, so that the foul costs one.
  Shoot(0, {6, 0}, [&](OnlineDevice& d) {
    for (const Puck& p : d.manager->pucks)
      if (p.Alive() && p.puckcolor->suit == d.manager->playerColor && !scored) {
        scored = p.networkView->viewId;
        IntoPocket(d, p.piece().Get());
      }
  });
  ASSERT_EQ(s.manager->playerScore, 1);
  const size_t before = w.manager->pucks.size();  // the watcher keeps the entries of destroyed pieces
  Shoot(0, {6, 0}, [&](OnlineDevice& d) { IntoPocket(d, d.Striker(), "PocketBottomRight"); });
  ASSERT_TRUE(RunUntil([&] { return w.MayShoot(); }));
  EXPECT_EQ(s.manager->playerScore, 0);
  EXPECT_EQ(w.manager->opponentScore, 0);
  EXPECT_FALSE(s.manager->foulDetail->text.empty());
  EXPECT_EQ(w.manager->foulDetail->text, s.manager->foulDetail->text);
  EXPECT_EQ(w.manager->pucks.size(), before + 1) << "the penalty piece was created on the watcher too";
  EXPECT_NE(w.manager->playingPlayer, shooter);
  ExpectSameBoard();
}

// The queen pocketed with an own piece is covered at once: one gem for the shooter, and the gem shows on the
// shooter's side of both screens (left on the shooter's, right on the watcher's), upright on the turned one too.
TEST_F(OnlinePairTest, CoveringTheQueenEarnsAGemShownOnTheCoverersSideOfBothDevices) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  auto gems = [](OnlineDevice& d) {
    int n = 0;
    d.In([&] { n = keys::kGems.Get(); });
    return n;
  };
  const int shooterGems = gems(s), watcherGems = gems(w);
  Shoot(0, {6, 0}, [&](OnlineDevice& d) {
    engine::Object *queen = nullptr, *own = nullptr;
    for (const Puck& p : d.manager->pucks) {
      if (!p.Alive()) continue;
      if (p.puckcolor->suit == PuckColor::RED) queen = p.piece().Get();
      if (p.puckcolor->suit == d.manager->playerColor && !own) own = p.piece().Get();
    }
    IntoPocket(d, queen, "PocketTopLeft");
    IntoPocket(d, own, "PocketTopRight");
  });
  ASSERT_TRUE(RunUntil([&] { return w.manager->queenAcquired && w.rt.Find("gem(Clone)"); }));
  EXPECT_TRUE(s.manager->queenAcquired);
  EXPECT_EQ(gems(s), shooterGems + 1);
  EXPECT_EQ(gems(w), watcherGems);
  for (OnlineDevice* d : {&s, &w}) {
    d->In([&] {
      engine::Object* gem = d->rt.Find("gem(Clone)");
      ASSERT_NE(gem, nullptr);
      engine::Object* target = d == &s ? d->manager->online.gemLeft : d->manager->online.gemRight;
      const engine::Vec2 seen = engine::Camera::WorldToScreen(gem->Position().xy());
      const engine::Vec2 meant = *engine::UiSystem::CentreOf(*target);
      EXPECT_NEAR(seen.x, meant.x, 1) << (d == &s ? "shooter" : "watcher");
      EXPECT_NEAR(seen.y, meant.y, 1) << (d == &s ? "shooter" : "watcher");
      EXPECT_FLOAT_EQ(gem->Rotation(), d->client().IsMasterClient() ? 0 : 180);
      EXPECT_NE(d->rt.Find("gemParticleObject(Clone)"), nullptr);
    });
  }
  // The effect lasts a moment.
  EXPECT_TRUE(RunUntil([&] { return !s.rt.Find("gem(Clone)") && !w.rt.Find("gem(Clone)"); }, 600));
}

// The owner pulls: its dots show on the watcher's screen too, each where the owner's own dot lies.
TEST_F(OnlinePairTest, TheWatcherSeesTheOwnersAimDotsWhereTheOwnerSeesThem) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  s.In([&] { static_cast<OnlineStrikerMover*>(s.manager->ownMover())->PlaceAt(-0.6f); });
  engine::Object* seen = w.Piece(s.Striker()->GetComponent<net::NetworkView>()->viewId);
  ASSERT_TRUE(RunUntil([&] { return std::abs(seen->Position().x + 0.6f) < 1e-5f; })) << "event 101 lost";
  auto* input = static_cast<engine::ScriptedInput*>(s.rt.Service<engine::Input>().source());
  const engine::Vec2 from = s.Striker()->Position().xy();
  // Back and to the side, away from the board's middle.
  const engine::Vec2 pull{0.5f, from.y < 0 ? -0.9f : 0.9f};
  input->Queue(engine::PointerEvent::Press, {from});
  Frames(1);
  input->Queue(engine::PointerEvent::Move, {from + pull * 0.5f});
  Frames(1);
  input->Queue(engine::PointerEvent::Move, {from + pull});
  Frames(2);
  const trajectoryScript& owner = *s.Aim();
  const trajectoryScript& watched = *seen->GetComponent<trajectoryScript>();
  ASSERT_TRUE(owner.AimShown()) << "the pull shows no aim";
  auto same = [&] {
    for (size_t i = 0; i < owner.dots.size(); ++i) {
      const engine::Vec3 a = owner.dots[i]->Position(), b = watched.dots[i]->Position();
      if (std::abs(a.x - b.x) > 1e-4f || std::abs(a.y - b.y) > 1e-4f) return false;
    }
    return true;
  };
  ASSERT_EQ(owner.dots.size(), watched.dots.size());
  ASSERT_TRUE(RunUntil([&] { return watched.AimShown() && same(); })) << "the watcher's dots are not the owner's";
  int shown = 0;
  for (size_t i = 0; i < owner.dots.size(); ++i) {
    EXPECT_EQ(owner.dots[i]->activeInHierarchy(), watched.dots[i]->activeInHierarchy()) << "dot " << i;
    shown += owner.dots[i]->activeInHierarchy();
  }
  EXPECT_GT(shown, 0);
  // The dots lead away from the striker, opposite the pull.
  const engine::Vec2 firstDot = watched.dots[0]->Position().xy() - from;
  EXPECT_LT(firstDot.x * pull.x + firstDot.y * pull.y, 0);
}

// A placement the owner sent before its release may reach the watcher during the shot (an unreliable event
// on a slow link): it must not pull the striker out of its flight there.
TEST_F(OnlinePairTest, APlacementArrivingDuringTheShotLeavesTheWatchedStrikerInFlight) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  engine::Object* seen = w.Piece(s.Striker()->GetComponent<net::NetworkView>()->viewId);
  const float baseLine = s.Striker()->Position().y;
  s.In([&] {
    s.Aim()->Shoot({0, baseLine < 0 ? 3.0f : -3.0f});
    s.client().RaiseEvent(StrikerMover::MOVE_STRIKER, {net::Vec3f{1.2f, baseLine, 0}}, net::Target::Others, false);
  });
  bool pulledBack = false;
  ASSERT_TRUE(RunUntil([&] {
    pulledBack = pulledBack || std::abs(seen->Position().x - 1.2f) < 1e-3f;
    return s.manager->roundsCompleted() > 0;
  }));
  EXPECT_FALSE(pulledBack) << "the watched striker was put back on its line mid-shot";
  ExpectSameBoard();
}

// A shot that makes the opponent win (the shooter pockets the opponent's last piece) passes no turn, yet the
// watcher's board ends corrected to the shooter's: here a piece that only the shooter's simulation moved, with
// no streamed state to tell it.
TEST_F(OnlinePairTest, AShotThatEndsTheMatchEndsWithTheSameBoardOnBothDevices) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  s.rt.Service<net::NetworkSystem>().sendRate = 0;
  s.manager->opponentScore = s.manager->winscore - 1;
  w.manager->playerScore = w.manager->winscore - 1;
  Shoot(0, {6, 0}, [&](OnlineDevice& d) {
    engine::Object *theirs = nullptr, *moved = nullptr;
    for (const Puck& p : d.manager->pucks) {
      if (!p.Alive()) continue;
      if (p.puckcolor->suit == d.manager->opponentColor && !theirs) theirs = p.piece().Get();
      else if (p.puckcolor->suit == d.manager->playerColor && !moved) moved = p.piece().Get();
    }
    IntoPocket(d, theirs);
    moved->SetPosition({0.4f, 0.9f, 0});
  });
  ASSERT_TRUE(RunUntil([&] { return s.manager->isGameOver && w.manager->isGameOver; }));
  EXPECT_TRUE(w.manager->IsPlayerWon);
  EXPECT_FALSE(s.manager->IsPlayerWon);
  Frames(10);
  ExpectSameBoard();
}

TEST_F(OnlinePairTest, CallsThatTheirSenderMayNotMakeAreIgnored) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  net::NetworkView* view = w.manager->view();
  const int32_t watcher = w.manager->player;
  // The watcher speaks out of turn: a turn of its own, a win, a score, and a piece moved off the board.
  w.In([&] {
    view->RpcTo(s.manager->player, "PlayerTurn");
    view->Rpc("GameOver", net::Target::All, watcher);
    view->Rpc("PlayerScoredPoint", net::Target::All, watcher, 9, engine::Vec3{0, 0, 0}, int32_t{PuckColor::WHITE});
    const Puck& first = w.manager->pucks.front();
    first.networkView->Rpc("SyncPuck", net::Target::Others, engine::Vec3{40, 0, 0}, net::QuatFromDegrees(0));
  });
  Frames(120);
  for (OnlineDevice* d : {a.get(), b.get()}) {
    EXPECT_FALSE(d->manager->isGameOver);
    EXPECT_EQ(d->manager->playerScore + d->manager->opponentScore, 0);
  }
  EXPECT_TRUE(s.manager->IsMyTurn());
  ExpectSameBoard(0);
}

// A shooter that sends what no honest device sends at that point of its turn. A value no pull can give is
// ignored and the match goes on; a call out of its place in the turn, or with a score no verdict gives, is a
// dispute: the watching device ends the match in its own favour at once (paid as if the other had left), with
// the scores where the judge left them, and the other device learns of the dispute.
TEST_F(OnlinePairTest, AShootersForgeriesAreIgnoredOrEndTheMatchAsADisputeInTheWatchersFavour) {
  struct Forgery {
    const char* what;
    std::function<void(OnlineDevice& cheater, int32_t honest)> send;
    bool dispute;
  };
  const auto strikerView = [](OnlineDevice& d) { return d.Striker()->GetComponent<net::NetworkView>(); };
  const auto line = [](OnlineDevice& d) { return d.Striker()->Position().y; };
  const std::vector<Forgery> forgeries = {
      {"a launch faster than any pull",
       [&](OnlineDevice& c, int32_t) {
         strikerView(c)->Rpc("MoveStriker", net::Target::Others, engine::Vec2{3.4e38f, 3.4e38f},
                             engine::Vec3{0, line(c), 0}, net::QuatFromDegrees(0));
       },
       false},
      {"a launch from off the base line",
       [&](OnlineDevice& c, int32_t) {
         strikerView(c)->Rpc("MoveStriker", net::Target::Others, engine::Vec2{0, 3}, engine::Vec3{0, 0, 0},
                             net::QuatFromDegrees(0));
       },
       false},
      {"a win on the first turn without a shot",
       [](OnlineDevice& c, int32_t honest) {
         net::NetworkView* v = c.manager->view();
         v->Rpc("PlayerScoredPoint", net::Target::Others, c.manager->player, 9, engine::Vec3{0, 0, 0},
                int32_t{c.manager->playerColor});
         v->Rpc("OpponentScoredPoint", net::Target::Others, honest, -5, engine::Vec3{0, 0, 0},
                int32_t{c.manager->opponentColor});
         v->Rpc("GameOver", net::Target::Others, c.manager->player);
       },
       true},
      {"a judgement without a shot that jumps the score",
       [](OnlineDevice& c, int32_t) {
         net::NetworkView* v = c.manager->view();
         v->Rpc("HideWaitingMessage", net::Target::Others);
         v->Rpc("PlayerScoredPoint", net::Target::Others, c.manager->player, 9, engine::Vec3{0, 0, 0},
                int32_t{c.manager->playerColor});
         v->Rpc("GameOver", net::Target::Others, c.manager->player);
       },
       true},
      {"a second shot before the first was judged",
       [&](OnlineDevice& c, int32_t) {
         for (int i = 0; i < 2; ++i)
           strikerView(c)->Rpc("MoveStriker", net::Target::Others, engine::Vec2{0, line(c) < 0 ? 2.0f : -2.0f},
                               engine::Vec3{0.1f * i, line(c), 0}, net::QuatFromDegrees(0));
       },
       true},
  };
  for (const Forgery& f : forgeries) {
    SCOPED_TRACE(f.what);
    Meet();
    OnlineDevice& cheater = Shooter();
    OnlineDevice& honest = Watcher();
    const int32_t honestActor = honest.manager->player;
    cheater.In([&] { f.send(cheater, honestActor); });
    Frames(60);
    EXPECT_EQ(honest.manager->referee().disputes() > 0, f.dispute) << honest.manager->referee().lastDispute();
    EXPECT_EQ(honest.manager->isGameOver, f.dispute);
    EXPECT_EQ(honest.manager->playerScore, 0);
    EXPECT_EQ(honest.manager->opponentScore, 0);
    if (f.dispute) {
      EXPECT_TRUE(honest.manager->IsPlayerWon);
      EXPECT_EQ(honest.Coins(), 5250) << "paid less than had the other left";
      // The other device learns of the dispute and ends its match too, so that neither waits for the other.
      EXPECT_TRUE(RunUntil([&] { return cheater.manager->DisputesOfOpponent() > 0 && cheater.manager->isGameOver; }, 600));
    } else {
      EXPECT_TRUE(cheater.MayShoot()) << "the match goes on";
      for (OnlineDevice* d : {&cheater, &honest})
        for (const Puck& p : d->manager->pucks)
          if (engine::Object* o = p.piece().Get()) {
            EXPECT_TRUE(std::isfinite(o->Position().x));
          }
    }
  }
}

// A watcher's "AllStopped" before the shot does not end the shot at its start.
TEST_F(OnlinePairTest, AnAllStoppedSentBeforeTheShotIsNotKeptForIt) {
  Meet();
  OnlineDevice& s = Shooter();
  OnlineDevice& w = Watcher();
  const int32_t strikerView = s.Striker()->GetComponent<net::NetworkView>()->viewId;
  w.In([&] { w.Piece(strikerView)->GetComponent<net::NetworkView>()->Rpc("AllStopped", net::Target::Others); });
  Frames(30);
  EXPECT_FALSE(s.Striker()->GetComponent<StrikerAnimator>()->allStopped);
}

TEST_F(OnlinePairTest, AnOpponentWhoLeavesLosesASecondLaterAndTheNextMatchJoinsANewRoom) {
  Meet();
  const std::string room = a->client().RoomName();
  b->In([&] { b->manager->LeaveAndGoHome(); });
  ASSERT_TRUE(RunUntil([&] { return b->rt.SceneName() == "menu"; }, 60));
  EXPECT_FALSE(b->client().InRoom());
  ASSERT_TRUE(RunUntil([&] { return a->manager->isGameOver; }));
  EXPECT_TRUE(a->manager->IsPlayerWon);
  EXPECT_EQ(a->Coins(), 5250);
  EXPECT_GE(a->rt.Time(), 1.0);
  // The winner goes home, where the rate prompt asks for a rating (the loser is not asked), and plays again: a
  // new room, not the abandoned one.
  a->In([&] { a->manager->LeaveAndGoHome(); });
  Frames(2);
  auto ratePrompt = [](OnlineDevice& d) {
    MenuManager* menu = d.rt.FindObjectOfType<MenuManager>();
    return menu && menu->rateUsPanel && menu->rateUsPanel->activeSelf();
  };
  EXPECT_TRUE(ratePrompt(*a));
  EXPECT_FALSE(ratePrompt(*b));
  a->Open();
  ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == MatchmakingManager::State::Waiting; }));
  EXPECT_NE(a->client().RoomName(), room);
}

}  // namespace
}  // namespace game

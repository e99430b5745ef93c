// A real game device in a room with a hostile peer: a bare RoomClient that joins its random room as the
// opponent and sends, from a seeded generator, forged and mutated calls on every view (right and wrong argument
// types, values no board has), placement events, streams, creations and removals. The device must keep running, keep
// every piece on the board at a real place, move the scores only by verdicts the judge gives, and never hand
// the peer a win; a dispute ends the match in the device's favour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/game/online/online_pair_fixture.h"

namespace game {
namespace {

class HostilePeer {
 public:
  explicit HostilePeer(uint32_t seed) : random_(seed) { client.SetGameVersion("carrom_v1"); }

  net::RoomClient client;

  // One message of a random kind.
  void SendOne(int32_t victim) {
    switch (Int(0, 10)) {
      case 0: case 1: case 2: Call(1, Pick(kMatchCalls), victim); break;
      case 3: case 4: Call(PieceView(), Pick(kObjectCalls), victim); break;
      case 5: Call(striker_ ? striker_ : PieceView(), Pick(kObjectCalls), victim); break;
      case 6:
        client.RaiseEvent(static_cast<uint8_t>(Int(0, 3) ? 101 : Int(0, 255)), Args(), RandomTarget(), Int(0, 1));
        break;
      case 7: client.SendStream({{Int(0, 1) ? striker_ : PieceView(), Args()}}); break;
      case 8: {
        const std::string name = Pick(kTemplates);
        std::optional<int32_t> view = client.Instantiate(name, Vec3(), net::Quat{Float(), Float(), Float(), Float()});
        if (view && name == "Ball" && !striker_) striker_ = *view;
        break;
      }
      case 9: client.Destroy(PieceView()); break;
      default: Forged(victim); break;
    }
  }

  // The opponent's striker, as a device makes it at the start.
  void MakeStriker() {
    if (std::optional<int32_t> view = client.Instantiate("Ball", {0, 2.4f, 0}, net::QuatFromDegrees(180))) striker_ = *view;
  }

 private:
  static constexpr const char* kMatchCalls[] = {
      "BeginGame", "PlayerTurn", "BeginNewRound", "HandleOwnerShip", "UpdateLoader", "PlayerScoredPoint",
      "OpponentScoredPoint", "PlayerLostPoint", "AnimateQueenPuck", "QueenAcquired", "QueenNotAcquired",
      "DestroyQueen", "GameOver", "ShowFoulMessage", "HideWaitingMessage", "ShowMessage", "NoSuchCall"};
  static constexpr const char* kObjectCalls[] = {
      "MoveStriker", "MoveStrikerIn", "MoveStrikerOut", "MoveBackStriker", "EnableOrDisableCollider",
      "EnableOrDisableDots", "StrikerCantStrike", "StrikerCanStrike", "ChangeStrikerColor", "AllStopped",
      "StopAudio", "EnableBallTrigger", "ReEnableStriker", "AnimatePuck", "SyncPuck"};
  static constexpr const char* kTemplates[] = {"White", "Black", "Red", "Ball", "Trajectory Dots", "Nothing"};

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  template <size_t N>
  const char* Pick(const char* const (&list)[N]) { return list[Int(0, N - 1)]; }
  // Mostly board-sized, sometimes the extremes a float holds.
  float Float() {
    static constexpr float kExtremes[] = {0, -0.0f, 1.741f, -1.741f, 3.4e38f, -3.4e38f, 1e-38f, 1e30f, 2.45f, 100};
    return Int(0, 2) ? std::uniform_real_distribution<float>(-3, 3)(random_) : kExtremes[Int(0, 9)];
  }
  int32_t Integer() {
    static constexpr int32_t kExtremes[] = {0, 1, 2, 3, -1, 9, 10, -5, std::numeric_limits<int32_t>::max(),
                                            std::numeric_limits<int32_t>::min()};
    return Int(0, 1) ? Int(-2, 12) : kExtremes[Int(0, 9)];
  }
  net::Vec3f Vec3() { return {Float(), Float(), Int(0, 3) ? 0 : Float()}; }
  net::Value Value() {
    switch (Int(0, 6)) {
      case 0: return Integer();
      case 1: return static_cast<bool>(Int(0, 1));
      case 2: return std::string(Int(0, 3) ? "You cannot put the Striker" : "x");
      case 3: return net::Vec2f{Float(), Float()};
      case 4: return Vec3();
      case 5: return net::Quat{Float(), Float(), Float(), Float()};
      default: return net::ValueList{Integer(), Vec3()};
    }
  }
  net::ValueList Args() {
    net::ValueList out;
    for (int i = Int(0, 4); i > 0; --i) out.push_back(Value());
    return out;
  }
  net::Target RandomTarget() { return static_cast<net::Target>(Int(0, 3)); }
  int32_t PieceView() { return Int(0, 5) ? 1001 + Int(0, 20) : Int(0, 3000); }

  void Call(int32_t view, const char* method, int32_t victim) {
    client.SendRpc(view, method, RandomTarget(), Args(), Int(0, 1) ? victim : client.LocalActor());
  }

  // The forgeries and their near relatives, with well-typed arguments.
  void Forged(int32_t victim) {
    const int32_t me = client.LocalActor();
    switch (Int(0, 5)) {
      case 0:
        client.SendRpc(striker_, "MoveStriker", net::Target::All,
                       {net::Vec2f{Float(), Float()}, net::Vec3f{Float(), 1.741f, 0}, net::Quat{}});
        break;
      case 1: client.SendRpc(1, "PlayerScoredPoint", net::Target::All, {me, Integer(), Vec3(), Integer()}); break;
      case 2: client.SendRpc(1, "OpponentScoredPoint", net::Target::All, {victim, Integer(), Vec3(), Integer()}); break;
      case 3: client.SendRpc(1, "GameOver", net::Target::All, {Int(0, 1) ? me : victim}); break;
      case 4: client.SendRpc(1, "HideWaitingMessage", net::Target::All, {}); break;
      default: client.SendRpc(PieceView(), "SyncPuck", net::Target::Others, {Vec3(), net::Quat{}}); break;
    }
  }

  std::mt19937 random_;
  int32_t striker_ = 0;
};

class HostilePeerTest : public OnlinePairTest {
 protected:
  // Frames of the device, with the peer's traffic pumped alongside.
  void Step(HostilePeer& peer, int frames) {
    for (int i = 0; i < frames; ++i) {
      peer.client.Service();
      Frames(1);
    }
  }

  // What the judge can reach: scores within the match, no colour with more pieces than it began with, every
  // piece at a real place near the board, and no win handed to the peer.
  void ExpectReachable() {
    CarromGameManager& m = *a->manager;
    ASSERT_GE(m.playerScore, 0);
    ASSERT_GE(m.opponentScore, 0);
    ASSERT_LE(m.playerScore, m.winscore);
    ASSERT_LE(m.opponentScore, m.winscore);
    int white = 0, black = 0, red = 0;
    for (const Puck& p : m.pucks) {
      engine::Object* o = p.piece().Get();
      if (!o) continue;
      ASSERT_TRUE(OnlineBoard::OnBoard(o->Position())) << o->Position().x << ", " << o->Position().y;
      white += p.puckcolor->suit == PuckColor::WHITE;
      black += p.puckcolor->suit == PuckColor::BLACK;
      red += p.puckcolor->suit == PuckColor::RED;
    }
    const bool whiteIsMine = m.playerColor == PuckColor::WHITE;
    EXPECT_LE(white + (whiteIsMine ? m.playerScore : m.opponentScore), m.winscore);
    EXPECT_LE(black + (whiteIsMine ? m.opponentScore : m.playerScore), m.winscore);
    EXPECT_LE(red, 1);
    EXPECT_TRUE(!m.isGameOver || m.IsPlayerWon) << "the hostile peer was handed the win";
  }
};

TEST_F(HostilePeerTest, AGameDeviceWithstandsForgedAndMutatedTrafficAndShowsOnlyWhatTheJudgeCanReach) {
  constexpr int kRounds = 8, kMessagesPerRound = 240;
  int disputes = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    b.reset();
    a = std::make_unique<OnlineDevice>(LevelManager::GameMode::MULTIPLAYER);
    a->Open();
    ASSERT_TRUE(RunUntil([&] { return a->matchmaking->state() == MatchmakingManager::State::Waiting; }));
    HostilePeer peer(1000 + round);
    ASSERT_TRUE(peer.client.Connect("127.0.0.1", server->Port()));
    for (int i = 0; i < 2000 && !peer.client.IsConnected(); ++i) Step(peer, 1);
    ASSERT_TRUE(peer.client.JoinRandomRoom(2));
    for (int i = 0; i < 2000 && !a->manager->IsGameStarted; ++i) Step(peer, 1);
    ASSERT_TRUE(a->manager->IsGameStarted);
    peer.MakeStriker();
    const int32_t victim = a->manager->player;
    for (int n = 0; n < kMessagesPerRound; ++n) {
      peer.SendOne(victim);
      // Now and then the device takes its own shot, so that the turn and the pieces pass to the peer.
      if (n % 40 == 39 && a->MayShoot()) a->In([&] { a->Aim()->Shoot({0.3f, 4}); });
      Step(peer, 1);
      ExpectReachable();
      if (HasFatalFailure()) return;
    }
    disputes += a->manager->referee().disputes() > 0;
  }
  EXPECT_GT(disputes, 0) << "no forgery was caught";
}

}  // namespace
}  // namespace game

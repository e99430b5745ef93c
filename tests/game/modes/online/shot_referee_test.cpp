// The watcher's account of the other player's turn: which call may come at each point, as a table of call
// sequences; the first call out of place is the dispute.
#include "game/modes/online/shot_referee.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/game/modes/online/case_name.h"

namespace game {
namespace {

struct Case {
  const char* what;
  std::vector<std::string> calls;
  int refusedAt;  // index of the first refused call, -1 when all are allowed
};

class ShotRefereeTest : public ::testing::TestWithParam<Case> {};

bool Call(ShotReferee& r, const std::string& call) {
  const std::map<std::string, std::function<bool()>> calls = {
      {"begin", [&] { return r.TurnBegins(); }},
      {"shot", [&] { return r.ShotStarts(); }},
      {"rests", [&] { r.ShotRests(); return true; }},
      {"judge", [&] { return r.JudgementBegins(); }},
      {"score", [&] { return r.InJudgement("PlayerScoredPoint"); }},
      {"sync", [&] { return r.InVerdictTail("SyncPuck"); }},
      {"again", [&] { return r.ShootsAgain(); }},
      {"out", [&] { return r.TurnPasses(); }},
      {"over", [&] { return r.MatchEnds(); }},
  };
  return calls.at(call)();
}

TEST_P(ShotRefereeTest, AllowsTheCallsOfAnHonestTurnAndRefusesTheFirstOutOfPlace) {
  ShotReferee r;
  const Case& c = GetParam();
  int refused = -1;
  for (size_t i = 0; i < c.calls.size() && refused < 0; ++i)
    if (!Call(r, c.calls[i])) refused = static_cast<int>(i);
  EXPECT_EQ(refused, c.refusedAt);
  EXPECT_EQ(r.disputes(), refused < 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, ShotRefereeTest,
    ::testing::Values(
        Case{"a shot judged, the turn passes", {"begin", "shot", "rests", "judge", "score", "sync", "out", "out"}, -1},
        Case{"a shot again, then a winning shot", {"begin", "shot", "rests", "judge", "again", "shot", "rests",
                                                    "judge", "again", "sync", "over"}, -1},
        Case{"an unshot turn whose time ran out", {"begin", "judge", "out", "begin"}, -1},
        Case{"a score before any shot", {"begin", "score"}, 1},
        Case{"a second shot in flight", {"begin", "shot", "shot"}, 2},
        Case{"a judgement before the shot rested here", {"begin", "shot", "judge"}, 2},
        Case{"a second shot after the turn passed", {"begin", "shot", "rests", "judge", "out", "shot"}, 5},
        Case{"a correction outside a verdict", {"begin", "sync"}, 1},
        Case{"a win with no verdict", {"over"}, 0},
        Case{"a turn begun twice", {"begin", "begin"}, 1}),
    CaseName<::testing::TestParamInfo<Case>>);

}  // namespace
}  // namespace game

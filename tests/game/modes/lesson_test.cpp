// The lesson after the tutorial, played in-process from a fresh profile: each step's set position with its shot,
// what the match's rules made of it and the step's word, the result dialog's ways on (the same step again, the
// next one, the lesson done), and where the tutorial's end panel and the menu lead to it.
#include <gtest/gtest.h>

#include "game/board/offline_striker_animator.h"
#include "game/modes/pass_and_play/offline_game_manager.h"
#include "game/modes/tutorial/lesson_manager.h"
#include "game/profile/profile_keys.h"
#include "game/scenes/lesson_scene.h"
#include "tests/game/modes/solo_mode_fixture.h"

namespace game {
namespace {

constexpr float kBaseLineY = -OfflineStrikerAnimator::kBaseLineY;

class LessonTest : public SoloModeTest {
 protected:
  void Open(int step) {
    keys::kLessonStep.Set(step);
    rt->RegisterScene(LessonManager::kScene, BuildLessonMatch);
    Load(LessonManager::kScene);
    lesson = rt->FindObjectOfType<LessonManager>();
    manager = rt->FindObjectOfType<OfflineGameManager>();
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(RunUntil([&] { return manager->isPlayerTurn && manager->MayPull(*manager->playerStriker); }, 3));
  }
  // Slides the knob to x and shoots from there towards `towards` with a pull of `pull`; returns once judged.
  void Shoot(float x, engine::Vec2 towards, float pull) {
    engine::Object* knob = Named("strikerMoverDown");
    const int judged = manager->roundsCompleted();
    Press(knob->Position().xy());
    Frames(1);
    Move({x, knob->Position().y});
    Frames(2);
    Release();
    Frames(15);
    const engine::Vec2 from{x, kBaseLineY};
    Pull(manager->playerStriker, (from - towards).Normalized() * pull);
    ASSERT_TRUE(RunUntil([&] { return manager->roundsCompleted() != judged; }, 12)) << "the shot was never judged";
    Frames(2);
  }
  // Waits for the striker to stand on its line again, for the next shot of the same turn.
  void Ready() {
    ASSERT_TRUE(RunUntil([&] { return manager->isPlayerTurn && manager->MayPull(*manager->playerStriker); }, 3));
  }

  LessonManager* lesson = nullptr;
  OfflineGameManager* manager = nullptr;
};

// The ghost spots the straight shots aim at: where the striker meets the piece to send it to its pocket.
constexpr engine::Vec2 kRightGhost{1.797f, 1.283f};
constexpr engine::Vec2 kLeftGhost{-1.797f, 1.283f};

TEST_F(LessonTest, EachStepsShotIsJudgedByTheRulesAndTheStepSaysWhatItMeant) {
  struct Case {
    const char* label;
    int step;
    float x;
    engine::Vec2 towards;
    float pull;
    bool learned;
    const char* text;
  };
  const Case cases[] = {
      {"pocketing: the piece in", 0, 0.3f, kRightGhost, 1.0f, true, "It's in!"},
      {"pocketing: straight up the board", 0, 0.3f, {0.3f, 2}, 1.0f, false, "Missed."},
      {"pocketing: so hard the striker follows", 0, 0.3f, kRightGhost, 1.5f, false, "Foul!"},
      {"the striker foul: in, the striker out", 2, -0.3f, kLeftGhost, 1.0f, true, "Clean:"},
      {"the striker foul: the striker follows", 2, -0.3f, kLeftGhost, 1.5f, false, "Foul!"},
  };
  for (const Case& c : cases) {
    Open(c.step);
    Shoot(c.x, c.towards, c.pull);
    EXPECT_TRUE(Shown("LessonResult")) << c.label;
    EXPECT_EQ(TextOf("LessonResultTitle"), c.learned ? "WELL DONE!" : "NOT QUITE") << c.label;
    EXPECT_EQ(TextOf("LessonResultMessage").rfind(c.text, 0), 0u) << c.label << ": " << TextOf("LessonResultMessage");
    EXPECT_EQ(rt->timeScale, 0) << c.label << ": the board stands still under the result";
    Click("TryAgainButton");
  }
}

// The queen step takes two shots of one turn: the queen, with a word that she waits, then her cover.
TEST_F(LessonTest, TheQueenStepWaitsForTheCoverInTheNextShot) {
  Open(1);
  Shoot(-0.3f, kLeftGhost, 1.0f);
  EXPECT_FALSE(Shown("LessonResult"));
  EXPECT_TRUE(manager->player.playerPutQueen);
  EXPECT_EQ(TextOf("LessonTask").rfind("The queen waits", 0), 0u) << TextOf("LessonTask");
  Ready();
  Shoot(0.3f, kRightGhost, 1.0f);
  EXPECT_TRUE(manager->queenAcquired);
  EXPECT_TRUE(Shown("LessonResult"));
  EXPECT_EQ(TextOf("LessonResultMessage"), "Covered! The queen is yours for good.");
}

// The timer step leaves the turn 15 seconds: waiting them out passes the turn, and the step says so.
TEST_F(LessonTest, TheTimerStepsTurnRunsOutInFifteenSeconds) {
  Open(3);
  RunSeconds(13);
  EXPECT_FALSE(Shown("LessonResult"));
  ASSERT_TRUE(RunUntil([&] { return Shown("LessonResult"); }, 3));
  EXPECT_EQ(TextOf("LessonResultMessage").rfind("Time's up", 0), 0u);
}

// NEXT goes on to the next step and keeps the progress; FINISH after the last step ends the lesson and goes home.
TEST_F(LessonTest, NextKeepsTheProgressAndTheLastStepEndsTheLesson) {
  Open(0);
  Shoot(0.3f, kRightGhost, 1.0f);
  Click("NextButton");
  Frames(2);
  EXPECT_EQ(keys::kLessonStep.Get(), 1);
  lesson = rt->FindObjectOfType<LessonManager>();
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->step, 1u);
  EXPECT_EQ(rt->timeScale, 1);

  Open(3);
  RunSeconds(16);
  ASSERT_TRUE(Shown("LessonResult"));
  EXPECT_EQ(Named("NextButton")->GetComponentInChildren<engine::Text>()->text, "FINISH");
  Click("NextButton");
  Frames(2);
  EXPECT_EQ(keys::kLessonStep.Get(), static_cast<int>(LessonSteps().size()));
  EXPECT_NE(Named("Menu"), nullptr);
}

}  // namespace
}  // namespace game

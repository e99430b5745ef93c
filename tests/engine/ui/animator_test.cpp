/*
 * Drives an animator on a one-object runtime, frame by frame, and checks what it writes to the
 * rect's alpha and offset and to the object's scale. The tests that play something register a
 * state under a trigger or bool name, set that name, run past the state's duration and then
 * compare the end values. Registration has to come before setting, because a name without a state
 * is merely recorded and plays nothing.
 */
#include "engine/ui/animator.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    Object* o = rt_.CreateObject("Panel");
    rect_ = o->AddComponent<RectTransform>();
    animator_ = o->AddComponent<Animator>();
    rt_.Flush();
  }
  void Run(float seconds) {
    // Only whole frames are ticked, so the time run can exceed `seconds` by part of a frame; the
    // tests leave slack around each state's duration.
    for (float t = 0; t < seconds; t += 1.0f / 60) rt_.Tick(1.0f / 60);
  }
  Vec3 Scale() const { return animator_->object()->transform.localScale; }

  Runtime rt_;
  RectTransform* rect_;
  Animator* animator_;
};

TEST_F(AnimatorTest, TriggerStartsFromTheFirstValuesAndEndsOnTheLast) {
  animator_->AddTrigger("fade", AnimationState::Fade("FadeIn", 0, 1, 0.25f));
  animator_->SetTrigger("fade");
  EXPECT_EQ(rect_->alpha, 0);  // at once, before any frame
  EXPECT_TRUE(animator_->isPlaying());
  Run(0.1f);
  EXPECT_GT(rect_->alpha, 0);
  EXPECT_LT(rect_->alpha, 1);
  Run(0.3f);
  EXPECT_EQ(rect_->alpha, 1);
  EXPECT_FALSE(animator_->isPlaying());
}

TEST_F(AnimatorTest, PopOvershootsAndSettlesAtFullSize) {
  animator_->AddTrigger("show", AnimationState::Pop("Show", 0.3f));
  animator_->SetTrigger("show");
  EXPECT_FLOAT_EQ(Scale().x, 0.6f);
  float peak = 0;
  // Thirty frames make 0.5 s, enough for the 0.3 s state to finish. The overshoot is gone by then,
  // so the peak has to be sampled after each tick.
  for (int i = 0; i < 30; ++i) {
    rt_.Tick(1.0f / 60);
    peak = std::max(peak, Scale().x);
  }
  EXPECT_GT(peak, 1.0f);
  EXPECT_FLOAT_EQ(Scale().x, 1);
  EXPECT_FLOAT_EQ(Scale().y, 1);
  EXPECT_EQ(rect_->alpha, 1);
}

TEST_F(AnimatorTest, FlashHoldsThenFadesOut) {
  animator_->AddTrigger("foul", AnimationState::Flash("Foul", 1.0f));
  animator_->SetTrigger("foul");
  EXPECT_EQ(rect_->alpha, 0);
  Run(0.8f);
  EXPECT_EQ(rect_->alpha, 1);  // the later fade-out has not begun, the pop's fade-in holds
  Run(1.0f);
  EXPECT_EQ(rect_->alpha, 0);
  EXPECT_FALSE(animator_->isPlaying());
}

TEST_F(AnimatorTest, BoolPlaysTheStateOfItsNewValueOnlyOnAChange) {
  // The first state belongs to true, the second to false. The bool reads false until it is set, so
  // the first SetBool(true) already counts as a change.
  animator_->AddBool("show", AnimationState::SlideY("In", -200, 0), AnimationState::SlideY("Out", 0, -200));
  EXPECT_FALSE(animator_->GetBool("show"));
  animator_->SetBool("show", true);
  Run(0.5f);
  EXPECT_EQ(rect_->offset.y, 0);
  EXPECT_EQ(animator_->currentState(), "In");
  // Setting the value it already has must not restart "In", which has finished by now.
  animator_->SetBool("show", true);
  EXPECT_FALSE(animator_->isPlaying());
  animator_->SetBool("show", false);
  Run(0.5f);
  EXPECT_EQ(rect_->offset.y, -200);
  EXPECT_EQ(animator_->currentState(), "Out");
}

TEST_F(AnimatorTest, UnconfiguredTriggersAndBoolsAreRecorded) {
  animator_->SetTrigger("chat");
  animator_->SetTrigger("chat");
  animator_->SetBool("Inactive", true);
  EXPECT_EQ(animator_->TriggerCount("chat"), 2);
  EXPECT_EQ(animator_->TriggerCount("fade"), 0);
  EXPECT_TRUE(animator_->GetBool("Inactive"));
  EXPECT_FALSE(animator_->isPlaying());
}

}  // namespace
}  // namespace engine

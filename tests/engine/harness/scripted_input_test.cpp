// A script's input in a window run: the live events of the frame come first, then the script's, and neither
// hides the other (a window run's script used to do nothing at all).
#include "engine/harness/scripted_input.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace engine {
namespace {

class LiveStub : public InputSource {
 public:
  void Sample(Runtime&, InputFrame& frame) override {
    frame.pointer.push_back({PointerEvent::Move, {10, 10}});
    frame.back = true;
    frame.text += "a";
  }
};

TEST(ScriptedInput, AddsTheScriptToTheLiveInputOfAFrame) {
  Runtime rt;
  ScriptedInput scripted;
  scripted.SetLive(std::make_unique<LiveStub>());
  scripted.Queue(PointerEvent::Press, {{20, 30}, true});
  scripted.QueueText("b");
  InputFrame frame;
  scripted.Sample(rt, frame);
  ASSERT_EQ(frame.pointer.size(), 2u);
  EXPECT_EQ(frame.pointer[0].kind, PointerEvent::Move);
  EXPECT_EQ(frame.pointer[1].kind, PointerEvent::Press);
  EXPECT_EQ(frame.pointer[1].screen, (Vec2{20, 30}));
  EXPECT_TRUE(frame.back) << "the live back key survives a script that pressed none";
  EXPECT_EQ(frame.text, "ab");
}

}  // namespace
}  // namespace engine

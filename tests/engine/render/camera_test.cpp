/*
 * Checks the camera's mapping between board units and pixels of the 1080 x 1920 screen. The
 * parameterised suite sends points through both directions for several views, which proves only
 * that they undo each other; the fixed pixel values after it pin down scale, axis direction and
 * rotation. The last test covers the static forms, which take their view from a camera object in
 * the current runtime.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace engine {
namespace {

struct ViewCase {
  Vec2 centre;
  float rotation;
};

class CameraConversion : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraConversion, ScreenAndBoardAreInverses) {
  auto [centre, rotation] = GetParam();
  const Vec2 boardPoints[] = {{0, 0}, {1.741f, -1.741f}, {-2.75f, 2.75f}, {2.81f, -5}, {0.137f, 4.2f}};
  for (Vec2 b : boardPoints) {
    Vec2 s = Camera::ToScreen(b, centre, rotation, 5);
    Vec2 back = Camera::ToWorld(s, centre, rotation, 5);
    // The tolerance is in board units: 1e-5 is about 0.002 pixels at 192 pixels per unit. The
    // second loop's tolerance is in pixels.
    EXPECT_NEAR(back.x, b.x, 1e-5f);
    EXPECT_NEAR(back.y, b.y, 1e-5f);
  }
  // Two opposite corners, the centre and a point between whole pixels.
  const Vec2 screenPoints[] = {{0, 0}, {1080, 1920}, {540, 960}, {13.5f, 1700.25f}};
  for (Vec2 s : screenPoints) {
    Vec2 back = Camera::ToScreen(Camera::ToWorld(s, centre, rotation, 5), centre, rotation, 5);
    EXPECT_NEAR(back.x, s.x, 1e-3f);
    EXPECT_NEAR(back.y, s.y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, CameraConversion,
                         ::testing::Values(ViewCase{{0, 0}, 0}, ViewCase{{0, 0}, 180}, ViewCase{{0.5f, -1}, 0},
                                           ViewCase{{0.5f, -1}, 180}));

TEST(CameraConversion, TurnedViewShowsTheBoardUpsideDown) {
  // Half-height 5 on a 1920-pixel screen: 192 pixels per board unit, the board centre in the screen centre.
  Vec2 top = Camera::ToScreen({0, 5}, {}, 0, 5);
  EXPECT_NEAR(top.x, 540, 1e-3f);
  // Screen y grows downwards while board y grows upwards: 960 - 5 * 192 = 0.
  EXPECT_NEAR(top.y, 0, 1e-3f);
  Vec2 right = Camera::ToScreen({1, 0}, {}, 0, 5);
  EXPECT_NEAR(right.x, 540 + 192, 1e-3f);
  Vec2 turnedTop = Camera::ToScreen({0, 5}, {}, 180, 5);
  EXPECT_NEAR(turnedTop.x, 540, 1e-3f);
  EXPECT_NEAR(turnedTop.y, 1920, 1e-3f);
  Vec2 turnedRight = Camera::ToScreen({1, 0}, {}, 180, 5);
  // A half turn mirrors x as well as y, so board x = 1 lands at 348 instead of 732.
  EXPECT_NEAR(turnedRight.x, 540 - 192, 1e-3f);
}

TEST(CameraConversion, StaticFormsUseTheSceneCamera) {
  Runtime rt;
  Object* cam = rt.CreateObject("Main Camera");
  cam->AddComponent<Camera>();
  cam->transform.localRotation = 180;
  rt.Flush();
  Runtime::Scope scope(rt);  // the static forms read the current runtime's camera
  Vec2 s = Camera::WorldToScreen({0, 5});
  // An unturned camera would put this point at y = 0, so 1920 shows that the object's rotation is
  // used.
  EXPECT_NEAR(s.y, 1920, 1e-3f);
  Vec2 w = Camera::ScreenToWorld(s);
  EXPECT_NEAR(w.y, 5, 1e-5f);
}

}  // namespace
}  // namespace engine

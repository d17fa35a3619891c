/*
 * Checks the vertical field of view that CameraAspectFit computes for a window's aspect, first as
 * a plain calculation, then through an engine frame that writes it to the camera on the same
 * object.
 */
#include "presentation/CameraAspectFit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace {

// The tangent of half the angle scales with the aspect, not the angle itself.
float HorizontalFor(float verticalDegrees, float aspect) {
  const float rad = 3.1415927f / 180;
  return 2 * std::atan(std::tan(verticalDegrees * 0.5f * rad) * aspect) / rad;
}

TEST(CameraAspectFit, NarrowsTheVerticalAngleAsTheWindowWidens) {
  CameraAspectFit fit;
  const struct {
    // A share of 0 keeps the vertical angle and 1 keeps the horizontal one. At 16:9 and 0.6,
    // tan(30°) * (0.5625 / 1.7778)^0.6 = 0.2895, which is half of 32.29 degrees.
    float aspect, widthShare, vertical;
  } cases[] = {
      {0.5625f, 0.6f, 60},        // as designed
      {0.5625f, 1.0f, 60},        //
      {16.0f / 9, 0.0f, 60},      // kept: the road shrinks
      {16.0f / 9, 1.0f, 20.70f},  // the designed horizontal angle
      {16.0f / 9, 0.6f, 32.29f},  //
      {0.3f, 1.0f, 75},           // a very tall window: at most the widest angle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aspect << " " << c.widthShare);
    fit.widthShare = c.widthShare;
    EXPECT_NEAR(fit.FieldOfViewFor(c.aspect), c.vertical, 0.1f);
  }
  fit.widthShare = 1;
  EXPECT_NEAR(HorizontalFor(fit.FieldOfViewFor(16.0f / 9), 16.0f / 9), HorizontalFor(60, 0.5625f),
              0.01f);
  EXPECT_EQ(fit.FieldOfViewFor(0), 60) << "no window yet";
}

TEST(CameraAspectFit, SetsItsCameraFromTheScreenEachFrame) {
  platform::Engine engine;
  platform::GameObject& go = engine.CreateObject("Main Camera");
  auto& camera = go.AddComponent<platform::Camera>();
  const auto& fit = go.AddComponent<CameraAspectFit>();
  engine.SetScreenSize({960, 540});
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(camera.fieldOfView, fit.FieldOfViewFor(960.0f / 540));
  // Without this bound the test would also pass if the component's own widthShare left the angle
  // at 60.
  EXPECT_LT(camera.fieldOfView, 40);
  engine.SetScreenSize({540, 960});
  engine.RunFrames(1);
  EXPECT_NEAR(camera.fieldOfView, 60, 1e-3f);
}

}  // namespace

/*
 * Checks how a pointer drag and the steering axis become a steering value. A press sets an anchor,
 * and the distance from it, as a fraction of a quarter of the screen width, gives LinearInput. The
 * axis is added, the sum is clamped to -1 to 1, and Input puts its size through inputCurve and
 * restores the sign. The controller reads the pointer during a physics step, so tests change the
 * state first and then step or run frames.
 */
#include "platform/input/PointerInput.h"
#include "race/InputController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SteeringAxis.h"

using platform::Engine;
using platform::EngineOptions;

namespace {

// Drags are given as fractions of this width. A quarter of it, 270 pixels, is full steering.
constexpr float kW = 1080;  // the pointer's default screen width

// The steering value of a drag, one physics step at a time, with the pointer set by hand.
class InputSteering : public ::testing::Test {
 protected:
  InputSteering() {
    input = &engine.CreateObject("InputController").AddComponent<InputController>();
    // The curve is 0.2 + 0.8 * x.
    input->inputCurve = platform::Curve::Linear(0, 0.2f, 1, 1);  // not 0 at 0, to see it
    input->inputEnabled = true;
  }

  // The first call after a release presses and sets the anchor, and later calls drag from it.
  void Hold(float x) {
    platform::PointerInput::Of(engine).state().held = true;
    platform::PointerInput::Of(engine).state().position = {x, 700};
    engine.StepPhysics();
  }
  void Release() {
    platform::PointerInput::Of(engine).state().held = false;
    engine.StepPhysics();
  }

  Engine engine;
  InputController* input = nullptr;
};

TEST_F(InputSteering, DisabledInputIsZeroWhateverThePointerDoes) {
  input->inputEnabled = false;
  for (float x : {500.0f, 900.0f, 10.0f}) {
    Hold(x);
    // Exactly 0 and not 0.2, so disabled input does not pass through the curve.
    EXPECT_EQ(input->Input(), 0);
    EXPECT_EQ(input->LinearInput(), 0);
  }
  Release();
  EXPECT_EQ(input->Input(), 0);
}

TEST_F(InputSteering, HoldingStillIsTheDeadZoneAndGivesTheCurveAtZero) {
  Hold(500);
  Hold(500);
  EXPECT_TRUE(input->dragging);
  EXPECT_EQ(input->startDragPos.x, 500);
  EXPECT_EQ(input->LinearInput(), 0);
  EXPECT_FLOAT_EQ(input->Input(), 0.2f);
}

struct DragCase {
  const char* name;
  // Horizontal drag from the anchor as a part of the screen width, negative to the left.
  float dxOverWidth;
  float linear;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

class InputDrag : public InputSteering, public ::testing::WithParamInterface<DragCase> {};

TEST_P(InputDrag, TheDragFractionOfAQuarterScreenIsTheLinearInput) {
  const DragCase& c = GetParam();
  Hold(500);
  Hold(500 + c.dxOverWidth * kW);
  EXPECT_NEAR(input->LinearInput(), c.linear, 1e-5f);
  // The curve takes the size and the sign is put back afterwards: -0.5 gives 0.2 + 0.4 = 0.6, so
  // Input is -0.6.
  const float magnitude = 0.2f + 0.8f * std::abs(c.linear);
  EXPECT_NEAR(input->Input(), c.linear < 0 ? -magnitude : magnitude, 1e-5f);
}

// The dead zone ends between 10.8 and 21.6 pixels. Past it the value is not rescaled to start from
// 0: 21.6 / 270 is the full 0.08.
INSTANTIATE_TEST_SUITE_P(Drags, InputDrag,
                         ::testing::Values(DragCase{"InsideDeadZone", 0.01f, 0},
                                           DragCase{"JustPastDeadZone", 0.02f, 0.08f},
                                           DragCase{"HalfRight", 0.125f, 0.5f},
                                           DragCase{"HalfLeft", -0.125f, -0.5f},
                                           DragCase{"FullRight", 0.25f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputSteering, DraggingPastTheZoneDragsTheAnchorAlong) {
  Hold(600);
  const float x = 600 - 0.3f * kW;
  Hold(x);
  EXPECT_FLOAT_EQ(input->LinearInput(), -1);
  EXPECT_FLOAT_EQ(input->Input(), -1);
  // The pointer is at 276, 324 pixels left of the press, so the anchor moves from 600 to 546 to
  // stay 270 away.
  EXPECT_NEAR(input->startDragPos.x, x + 0.25f * kW, 1e-3f);

  // Moving back toward the anchor steers less at once, and past it steers the other way.
  Hold(x + 0.1f * kW);
  // (384 - 546) / 270 = -0.6. From the old anchor at 600 it would be -0.8.
  EXPECT_NEAR(input->LinearInput(), -0.6f, 1e-4f);
  Hold(x + 0.35f * kW);
  // (654 - 546) / 270 = 0.4, where the old anchor would give 0.2.
  EXPECT_NEAR(input->LinearInput(), 0.4f, 1e-4f);
}

TEST_F(InputSteering, ReleasingEndsTheDragAndTheNextPressSetsANewAnchor) {
  Hold(500);
  Hold(700);
  EXPECT_GT(input->LinearInput(), 0);
  Release();
  EXPECT_FALSE(input->dragging);
  EXPECT_EQ(input->LinearInput(), 0);
  EXPECT_FLOAT_EQ(input->Input(), 0.2f);

  Hold(100);
  // Measured from the old anchor at 500, this press would already steer fully left.
  EXPECT_EQ(input->startDragPos.x, 100);
  EXPECT_EQ(input->LinearInput(), 0);
  Hold(100 + 0.05f * kW);
  EXPECT_NEAR(input->LinearInput(), 0.2f, 1e-4f);
}

struct AxisCase {
  const char* name;
  float dragOverWidth;  // 0: no press
  float axis;
  float linear;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside AxisCase.
void PrintTo(const AxisCase& c, std::ostream* os) {
  *os << c.name;
}

class InputAxis : public InputSteering, public ::testing::WithParamInterface<AxisCase> {};

// Keys and a stick steer like a drag of that size, added to a drag and clamped, through the
// same curve.
TEST_P(InputAxis, TheSteeringAxisAddsToTheDrag) {
  const AxisCase& c = GetParam();
  platform::SteeringAxis::Of(engine).Set(c.axis);
  if (c.dragOverWidth != 0) {
    Hold(500);
    Hold(500 + c.dragOverWidth * kW);
  } else {
    // Steps once without a press, so the controller picks up the axis alone.
    Release();
  }
  EXPECT_NEAR(input->LinearInput(), c.linear, 1e-5f);
  // The sum is formed before the curve. A half drag with a stick at 0.25 gives 0.75 and then 0.8,
  // while two separate passes through the curve would add up to 1.
  const float magnitude = 0.2f + 0.8f * std::abs(c.linear);
  EXPECT_NEAR(input->Input(), c.linear < 0 ? -magnitude : magnitude, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Axes, InputAxis,
                         ::testing::Values(AxisCase{"KeyAloneRight", 0, 1, 1},
                                           AxisCase{"StickAloneHalfLeft", 0, -0.5f, -0.5f},
                                           AxisCase{"StickWithDrag", 0.125f, 0.25f, 0.75f},
                                           AxisCase{"KeyAgainstDrag", 0.125f, -1, -0.5f},
                                           AxisCase{"SumIsClamped", 0.25f, 1, 1},
                                           AxisCase{"NoAxisLeavesTheDrag", 0.125f, 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputSteering, TheSteeringAxisDoesNothingWhileInputIsDisabled) {
  input->inputEnabled = false;
  platform::SteeringAxis::Of(engine).Set(1);
  Release();
  EXPECT_EQ(input->Input(), 0);
  EXPECT_EQ(input->LinearInput(), 0);
}

TEST(SteeringAxisValue, IsClampedAndANanIsNoSteering) {
  Engine engine;
  auto& axis = platform::SteeringAxis::Of(engine);
  axis.Set(3);
  EXPECT_EQ(axis.value(), 1);
  axis.Set(-2);
  EXPECT_EQ(axis.value(), -1);
  // Comparisons with a NaN are false, so a plain clamp would let it through into the steering.
  axis.Set(std::nanf(""));
  EXPECT_EQ(axis.value(), 0);
}

// The same drag from a script of touches, through the engine's frame loop.
TEST(InputScripted, AScriptedDragSteersThroughTheFrameLoop) {
  EngineOptions options;
  options.frameTime = 0.02f;
  Engine engine(options);
  // The keys press at 0 seconds, reach 135 pixels to the right by 0.1 and let go at 0.2 without
  // moving further.
  platform::PointerInput::Of(engine).SetSource(std::make_unique<platform::ScriptedInput>(
      std::vector<platform::ScriptedInput::Key>{{0.0, true, {540, 900}},
                                                {0.1, true, {540 + 0.125f * kW, 900}},
                                                {0.2, false, {540 + 0.125f * kW, 900}}}));
  auto& input = engine.CreateObject("InputController").AddComponent<InputController>();
  // This curve returns its argument, so Input and LinearInput agree.
  input.inputCurve = platform::Curve::Linear(0, 0, 1, 1);
  input.inputEnabled = true;
  // Seven frames of 0.02 seconds end at about 0.14, after the drag and before the release. Six
  // more pass 0.2.
  engine.RunFrames(7);
  EXPECT_NEAR(input.LinearInput(), 0.5f, 1e-4f);
  EXPECT_NEAR(input.Input(), 0.5f, 1e-4f);
  engine.RunFrames(6);
  EXPECT_EQ(input.LinearInput(), 0);
  EXPECT_FALSE(input.dragging);
}

}  // namespace

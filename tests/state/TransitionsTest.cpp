/*
 * Drives single transitions through StartAnimation and StopAnimation, with no manager, watcher or
 * response involved. Starting prepares the object at once, while the animation begins in a later
 * frame, once the delay has passed, and then changes an alpha, position or scale frame by frame.
 * The tests read those values between frames of 0.125 s, so the expected numbers follow from frame
 * counts and durations.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/lumo/LumoPanel.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/AlphaGroup.h"
#include "state/StateFixture.h"
#include "state/transitions/FadeTransition.h"
#include "state/transitions/LumoFadeTransition.h"
#include "state/transitions/MoveByTransition.h"
#include "state/transitions/MoveTransition.h"
#include "state/transitions/ScaleTransition.h"
#include "state/transitions/Transition.h"

namespace statetest {
namespace {

using namespace Tolvane::GameStateManagement::Transitions;

// Replaces the animation with a counter, leaving the base class's delay, timer and playing state
// as the only behaviour under test.
struct CountingTransition : Transition {
  int animated = 0;
  void Animate() override { ++animated; }
};

// The expected curve, computed apart from the tween code: a progress of 0.3125 gives 1 - 0.6875^3,
// about 0.675.
float OutCubic(float t) {
  return 1 - std::pow(1 - t, 3.0f);
}

using TransitionTest = StateTest;

TEST_F(TransitionTest, DelayedTransitionAnimatesOnceInTheFrameThatPassesTheDelay) {
  auto& t = engine.CreateObject("Panel").AddComponent<CountingTransition>();
  // Both 0.5 and 0.125 are exact in binary, so four frames use up the delay with no rounding error
  // and the fifth is the first to pass it.
  t.delay = 0.5f;
  t.StartAnimation();
  engine.RunFrames(4);  // exactly 0.5 s: not yet past it
  EXPECT_EQ(t.animated, 0);
  engine.RunFrame();
  EXPECT_EQ(t.animated, 1);
  // A timer below zero marks the delay as spent, and the ten frames that follow must not trigger a
  // second call.
  EXPECT_LT(t.timer, 0);
  engine.RunFrames(10);
  EXPECT_EQ(t.animated, 1);
  EXPECT_TRUE(t.playing()) << "playing until stopped";
}

TEST_F(TransitionTest, StopDuringTheDelayPreventsAnimateAndPauseHoldsIt) {
  auto& t = engine.CreateObject("Panel").AddComponent<CountingTransition>();
  t.StartAnimation();
  // At time scale 0 frames still run but add no time, so even the default delay is not passed.
  engine.SetTimeScale(0);
  engine.RunFrames(3);
  EXPECT_EQ(t.animated, 0) << "no frame time, no start";
  // Stopping comes before time resumes; otherwise the first running frame would call Animate.
  t.StopAnimation();
  engine.SetTimeScale(1);
  engine.RunFrames(3);
  EXPECT_EQ(t.animated, 0);
  EXPECT_FALSE(t.playing());
}

TEST_F(TransitionTest, DefaultFadeShowsZeroThenFadesInWithOutCubic) {
  platform::GameObject& panel = engine.CreateObject("Panel");
  auto& group = panel.AddComponent<platform::AlphaGroup>();
  auto& fade = panel.AddComponent<FadeTransition>();
  fade.StartAnimation();
  EXPECT_EQ(group.alpha, 0.0f);
  std::vector<float> between;
  for (int frame = 0; frame < 8; ++frame) {
    engine.RunFrame();
    // Only values strictly between the ends are kept. Frames at 0.125, 0.25 and 0.375 s fall
    // inside the 0.4 s fade, at progress 0.3125, 0.625 and 0.9375, and the fourth passes the end
    // and lands on 1.
    if (group.alpha > 0 && group.alpha < 1) between.push_back(group.alpha);
  }
  EXPECT_EQ(group.alpha, 1.0f);
  ASSERT_EQ(between.size(), 3u) << "0.4 s in frames of 0.125 s";
  for (size_t i = 0; i < between.size(); ++i)
    EXPECT_NEAR(between[i], OutCubic(0.125f * static_cast<float>(i + 1) / 0.4f), 1e-5f) << i;
  EXPECT_EQ(fade.tweenIds.size(), 1u);
  // That is 32 hexadecimal digits and four hyphens.
  EXPECT_EQ(fade.tweenIds[0].size(), 36u) << "a GUID in text form";
}

TEST_F(TransitionTest, StopDuringTheTweenLeavesTheValueWhereItIs) {
  platform::GameObject& panel = engine.CreateObject("Panel");
  auto& lumo = panel.AddComponent<platform::LumoPanel>();
  auto& fade = panel.AddComponent<LumoFadeTransition>();
  fade.ease = platform::Ease::Linear;
  fade.StartAnimation();
  engine.RunFrames(2);
  const float between = lumo.alpha;
  ASSERT_GT(between, 0.0f);
  ASSERT_LT(between, 1.0f);
  // Copied before the stop, so the tween can still be looked up whatever happens to the list of
  // ids.
  const std::string id = fade.tweenIds.at(0);
  fade.StopAnimation();
  EXPECT_FALSE(platform::Tweens::IsTweening(id));
  engine.RunFrames(5);
  EXPECT_EQ(lumo.alpha, between);
}

// The lumo flag picks which fade class is created, and message is the full text its exception must
// carry.
struct MissingTargetCase {
  const char* name;
  bool lumo;
  const char* message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MissingTargetCase& c, std::ostream* os) {
  *os << c.name;
}

class FadeWithoutTarget : public StateTest,
                          public ::testing::WithParamInterface<MissingTargetCase> {};

TEST_P(FadeWithoutTarget, RaisesItsMessageWhenPrepared) {
  platform::GameObject& panel = engine.CreateObject("Panel");
  // The cast gives both branches the common type Transition&; the two fade classes alone would not
  // form one conditional expression.
  Transition& fade = GetParam().lumo
                         ? static_cast<Transition&>(panel.AddComponent<LumoFadeTransition>())
                         : panel.AddComponent<FadeTransition>();
  try {
    // The exception comes straight out of this call, with no frame run.
    fade.StartAnimation();
    FAIL() << "prepared without its target";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FadeWithoutTarget,
    ::testing::Values(
        MissingTargetCase{"Fade", false, "AlphaAnimation works only with Canvas Group"},
        MissingTargetCase{"LumoFade", true, "LumoFadeTransition works only with Canvas Group"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, MoveByFromJumpsToTheOffsetAndComesBackWithoutDrift) {
  platform::GameObject& panel = engine.CreateObject("Panel");
  panel.transform().SetPosition({2, 3, 4});
  auto& move = panel.AddComponent<MoveByTransition>();
  move.from = true;
  engine.RunFrame();  // start-up records the position
  // The second run would end elsewhere if a run took its goal from a shifted position. Both must
  // finish exactly on the position recorded at start-up, with y going from 2 back to 3.
  for (int run = 0; run < 2; ++run) {
    move.StartAnimation();
    engine.RunFrame();
    const glm::vec3 first = panel.transform().position();
    EXPECT_LT(first.y, 3.0f);
    EXPECT_GE(first.y, 2.0f) << "starts one unit below and rises";
    engine.RunFrames(4);
    EXPECT_EQ(panel.transform().position(), glm::vec3(2, 3, 4)) << "run " << run;
  }
}

TEST_F(TransitionTest, DefaultScaleGrowsFromZeroToOneOnAllAxes) {
  platform::GameObject& panel = engine.CreateObject("Panel");
  auto& scale = panel.AddComponent<ScaleTransition>();
  scale.StartAnimation();
  // The start value is visible before any frame has run, so the object does not flash at full
  // size.
  EXPECT_EQ(panel.transform().localScale(), glm::vec3(0));
  engine.RunFrame();
  const glm::vec3 between = panel.transform().localScale();
  EXPECT_GT(between.x, 0.0f);
  EXPECT_EQ(between.x, between.y);
  EXPECT_EQ(between.x, between.z);
  engine.RunFrames(4);
  EXPECT_EQ(panel.transform().localScale(), glm::vec3(1));
}

TEST_F(TransitionTest, MoveWithoutSetFromPositionStartsWhereTheObjectIs) {
  platform::GameObject& panel = engine.CreateObject("Panel");
  panel.transform().SetPosition({5, 0, 0});
  auto& move = panel.AddComponent<MoveTransition>();
  move.setFromPosition = false;
  move.ease = platform::Ease::Linear;
  move.duration = 0.5f;
  move.to = {1, 0, 0};
  move.StartAnimation();
  EXPECT_EQ(panel.transform().position(), glm::vec3(5, 0, 0));
  engine.RunFrames(2);
  // Going from x 5 to 1 in 0.5 s takes four frames of one unit each, so two frames lead to 3. The
  // three frames after that include one to spare, and the end position is met exactly.
  EXPECT_NEAR(panel.transform().position().x, 3.0f, 1e-5f) << "a quarter of the way each frame";
  engine.RunFrames(3);
  EXPECT_EQ(panel.transform().position(), glm::vec3(1, 0, 0));
}

}  // namespace
}  // namespace statetest

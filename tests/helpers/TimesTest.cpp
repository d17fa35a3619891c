/*
 * Tests named time scales: setting and reading them, scaling the engine's frame time by them, and
 * moving them gradually with a tween. The scales sit in one static map shared by the whole
 * process, so the fixture clears it before and after each test. Tweens are found again by an id
 * made of a fixed prefix and the scale's name.
 */
#include "helpers/Times.h"
#include "platform/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenFixture.h"

namespace {

namespace Tweens = platform::Tweens;

// The registry lives for the whole process; each test starts from an empty one.
class TimesTest : public tweentest::TweenTest {
 protected:
  void SetUp() override { Times::timeScales.clear(); }
  void TearDown() override { Times::timeScales.clear(); }
};

// Requires the call to throw with exactly this message; the exception type is left open beyond
// std::exception.
void ExpectWrongName(const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Wrong name given");
  }
}

TEST_F(TimesTest, UnknownNamesRunAtOneWithoutAnEntry) {
  EXPECT_EQ(Times::GetTimeScale("slow"), 1);
  EXPECT_EQ(Times::GetTimeScale(""), 1);
  // Reading a scale must not add an entry for it, as indexing a map with [] would.
  EXPECT_TRUE(Times::timeScales.empty());
}

TEST_F(TimesTest, SetScaleMultipliesTheEnginesFrameTime) {
  Times::SetTimeScale("slow", 0.5f);
  Times::SetTimeScale("slow", 0.25f);  // replaces
  Times::SetTimeScale("Slow", 3);      // names are case-sensitive
  EXPECT_EQ(Times::GetTimeScale("slow"), 0.25f);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(Times::DeltaTime("slow"), kFrame * 0.25f);
  EXPECT_FLOAT_EQ(Times::DeltaTime("unset"), kFrame);
  EXPECT_FALSE(Times::timeScales.contains("unset"));

  engine.SetTimeScale(2);  // the engine's own scale is already in the frame time
  engine.RunFrame();
  // The engine's factor 2 and the named factor 3 multiply, giving six times the plain frame.
  EXPECT_FLOAT_EQ(Times::DeltaTime("Slow"), kFrame * 2 * 3);
}

TEST_F(TimesTest, EmptyNamesAreRejectedAndStoreNothing) {
  ExpectWrongName([] { Times::SetTimeScale("", 2); });
  ExpectWrongName([] { Times::DeltaTime(""); });
  ExpectWrongName([] { Times::TweenTimeScale("", 0, 1); });
  EXPECT_TRUE(Times::timeScales.empty());
  // The empty name is refused before a tween is started, so none is left running.
  EXPECT_EQ(platform::TweenRunner::Of(engine).ActiveCount(), 0u);
}

TEST_F(TimesTest, TweenTimeScaleStartsFromOneOnAFreshName) {
  EXPECT_EQ(Times::ID_PREFIX, "$TimeScaleTween-");
  EXPECT_EQ(Times::ID_PREFIX.size(), 16u);
  platform::TweenPtr tween = Times::TweenTimeScale("slow", 0, 1);
  EXPECT_EQ(Times::timeScales.at("slow"), 1);  // stored before the tween runs
  EXPECT_EQ(tween->id(), "$TimeScaleTween-slow");
  EXPECT_EQ(tween->ease(), platform::Tweens::DefaultEase());
  EXPECT_FLOAT_EQ(tween->Duration(), 1);

  // Eight frames make up the one second of the tween, so four frames bring it to its middle.
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(Times::GetTimeScale("slow"),
                  1 - platform::Evaluate(platform::kDefaultEase, 0.5f));
  EXPECT_FLOAT_EQ(Times::DeltaTime("slow"), kFrame * Times::GetTimeScale("slow"));
  engine.RunFrames(4);
  EXPECT_EQ(Times::GetTimeScale("slow"), 0);
  EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TimesTest, TweenTimeScaleStartsFromTheCurrentScaleAndIsFoundById) {
  Times::SetTimeScale("ui", 0.5f);
  Times::TweenTimeScale("ui", 1, 1);
  engine.RunFrames(4);
  const float mid = Times::GetTimeScale("ui");
  // The default ease has covered 0.75 of the way at half time, so the scale is 0.5 + 0.5 * 0.75 =
  // 0.875.
  EXPECT_FLOAT_EQ(mid, 0.5f + 0.5f * 0.75f);

  EXPECT_EQ(Tweens::Kill(Times::ID_PREFIX + "ui"), 1);  // stops where it is
  engine.RunFrames(4);
  EXPECT_EQ(Times::GetTimeScale("ui"), mid);

  Times::TweenTimeScale("ui", 2, 1);
  EXPECT_TRUE(Tweens::IsTweening(Times::ID_PREFIX + "ui"));
  // Completing jumps to the end value at once, without a frame being run.
  EXPECT_EQ(Tweens::Complete(Times::ID_PREFIX + "ui"), 1);
  EXPECT_EQ(Times::GetTimeScale("ui"), 2);
}

}  // namespace

/*
 * Checks single tweens by stepping a headless engine and comparing the tweened variables with
 * values worked out by hand. A tween is made through a getter and a setter, or for a transform,
 * and is configured by chained calls; it first moves in the next frame, when it reads its start
 * value. Each later frame eases the elapsed share of the duration and writes the result, until the
 * tween completes, is killed or fails. Callback counters and call lists show which of these
 * endings took place, and how often.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/TweenRunner.h"

namespace {

using platform::Ease;
using platform::TweenPtr;
namespace Tweens = platform::Tweens;
using tweentest::TweenTest;

// Both lambdas hold a reference to the variable, so it must live as long as the tween can still
// step. Callers that need the tween later keep the returned pointer; others drop it and the tween
// runs all the same.
TweenPtr FloatTween(float& value, float end, float duration) {
  return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

TEST_F(TweenTest, FloatTweenFollowsItsEaseAndEndsExactlyAtTheEndValue) {
  float value = 2;
  int updates = 0, completes = 0, kills = 0;
  TweenPtr tween = FloatTween(value, 10, 1);
  tween->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  EXPECT_EQ(tween->ease(), Ease::OutQuad);  // the library's default ease

  engine.RunFrames(4);
  // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way from 2 to 10, which is 8.
  EXPECT_FLOAT_EQ(value, 2 + 8 * 0.75f);
  EXPECT_FLOAT_EQ(tween->Elapsed(), 0.5f);
  EXPECT_TRUE(tween->IsActive());

  engine.RunFrames(4);
  // An exact comparison is intended: the last step has to land on the end value itself, not on a
  // rounded blend.
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(tween->IsComplete());
  // One update comes from each of the eight frames, the completing one included.
  EXPECT_EQ(updates, 8);
  EXPECT_EQ(completes, 1);
  // The kill callback also runs when a tween ends naturally, so it can serve as the one place for
  // cleanup.
  EXPECT_EQ(kills, 1);

  value = 3;  // an ended tween never writes again
  engine.RunFrames(2);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(platform::TweenRunner::Of(engine).ActiveCount(), 0u);
}

TEST_F(TweenTest, TimeBeyondTheDurationEndsAtTheEndValue) {
  float value = 0;
  TweenPtr tween = FloatTween(value, 1, 0.3f);
  tween->SetEase(Ease::OutBack);  // would overshoot if the last step were eased
  engine.RunFrames(3);            // 0.375 s
  EXPECT_EQ(value, 1);
  // Elapsed time stops at the duration; the surplus 0.075 s of the third frame is not counted.
  EXPECT_FLOAT_EQ(tween->Elapsed(), 0.3f);

  float instant = 5;
  // A zero duration leaves no progress to compute, so the first step goes straight to the end
  // value.
  FloatTween(instant, 7, 0);
  engine.RunFrame();
  EXPECT_EQ(instant, 7);
}

TEST(TweenClock, WholeSecondsOfFramesEndAOneSecondTween) {
  // Float frame times sum to a hair below or above 1 s (0.04 and 0.02 fall short), and a
  // tween must not need one frame more for it.
  for (int fps : {60, 50, 25}) {
    SCOPED_TRACE(fps);
    // The frame time differs for each rate, so every pass builds its own engine instead of using
    // the fixture's.
    platform::Engine engine{platform::EngineOptions{.frameTime = 1.0f / fps}};
    float value = 0;
    TweenPtr tween = FloatTween(value, 1, 1);
    engine.RunFrames(fps - 1);
    // The tolerance for rounding must stay below one frame: with one frame to go the tween is
    // still active.
    EXPECT_TRUE(tween->IsActive());
    engine.RunFrame();
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(value, 1);
  }
}

TEST_F(TweenTest, EaseWithParametersIsUsedOnEachStep) {
  float value = 0;
  FloatTween(value, 1, 1).get()->SetEase(Ease::OutElastic, 1, 0.4f);
  engine.RunFrames(1);  // 0.125 s
  // From 0 to 1 in one second, the value equals the eased progress, so it can be compared with
  // Evaluate directly. This fails if amplitude or period is lost on the way.
  EXPECT_FLOAT_EQ(value, platform::Evaluate(Ease::OutElastic, 0.125f, 1, 0.4f));
  float back = 0;
  FloatTween(back, 1, 1)->SetEase(Ease::InBack, 0);
  // Half time on a plain cubic gives 0.5 * 0.5 * 0.5 = 0.125.
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(back, 0.125f);  // overshoot 0: a plain cubic
}

TEST_F(TweenTest, DelayCountsBeforeTheStartValueIsRead) {
  float value = 0;
  int updates = 0;
  TweenPtr tween = FloatTween(value, 10, 0.5f);
  tween->SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
  engine.RunFrames(2);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(updates, 0);
  // Elapsed time leaves the delay out; 0.25 s have passed here and it still reads zero.
  EXPECT_FLOAT_EQ(tween->Elapsed(), 0);
  value = 4;  // moved by someone else during the delay: the tween starts from here
  // The delay ends exactly at this point, so the tween has no progress yet and the value stays at
  // 4.
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(value, 4);
  // Half of the 0.5 s duration has run: 4 + 6 * 0.5 = 7.
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(value, 7);
  engine.RunFrames(2);
  EXPECT_EQ(value, 10);

  // The part of a frame after the delay already runs the tween.
  float carried = 0;
  FloatTween(carried, 10, 1)->SetEase(Ease::Linear).SetDelay(0.2f);
  // Two frames make 0.25 s, of which 0.05 s lie behind the delay: 10 * 0.05 = 0.5.
  engine.RunFrames(2);
  EXPECT_NEAR(carried, 0.5f, 1e-5);
}

TEST_F(TweenTest, TweensStartOnTheNextAdvanceAndUpdateInCreationOrder) {
  std::vector<std::string> order;
  float a = 0, b = 0;
  FloatTween(a, 1, 1)->OnUpdate([&] { order.push_back("a"); });
  FloatTween(b, 1, 1)->OnUpdate([&] { order.push_back("b"); });
  EXPECT_EQ(a, 0);  // nothing moves before the frame's tween phase
  engine.RunFrames(2);
  // The order holds within each frame, so the two names alternate and are not grouped by tween.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(TweenTest, VectorAndTransformTweens) {
  platform::GameObject& parent = engine.CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  platform::GameObject& child = engine.CreateObject("Child");
  // The child keeps its zero local position under the parent and so starts at world x = 10, which
  // the halfway value of 5 below relies on.
  child.transform().SetParent(&parent.transform(), false);

  Tweens::Move(child.transform(), {0, 0, 4}, 1)->SetEase(Ease::Linear);
  platform::GameObject& other = engine.CreateObject("Other");
  Tweens::MoveLocal(other.transform(), {0, 2, 0}, 1)->SetEase(Ease::Linear);
  Tweens::ScaleLocal(other.transform(), {3, 3, 3}, 1)->SetEase(Ease::Linear);
  glm::vec3 v{0};
  Tweens::To([&] { return v; }, [&](glm::vec3 x) { v = x; }, glm::vec3{2, 4, 6}, 1)
      ->SetEase(Ease::Linear);

  // Half a second of linear motion puts each value midway; the scale, for example, goes from 1 to
  // 3 and stands at 2.
  engine.RunFrames(4);
  EXPECT_NEAR(child.transform().position().x, 5, 1e-5);
  EXPECT_NEAR(child.transform().position().z, 2, 1e-5);
  EXPECT_NEAR(other.transform().localPosition().y, 1, 1e-5);
  EXPECT_NEAR(other.transform().localScale().x, 2, 1e-5);
  EXPECT_NEAR(v.y, 2, 1e-5);

  engine.RunFrames(4);
  EXPECT_EQ(child.transform().position(), glm::vec3(0, 0, 4));
  EXPECT_EQ(child.transform().localPosition(), glm::vec3(-10, 0, 4));  // world end, not local
  EXPECT_EQ(other.transform().localScale(), glm::vec3(3));
  EXPECT_EQ(v, glm::vec3(2, 4, 6));
}

TEST_F(TweenTest, KillByIdStopsWithoutCompleting) {
  float a1 = 0, a2 = 0, b = 0, plain = 0;
  int completes = 0, kills = 0;
  FloatTween(a1, 1, 1)->SetId("a").OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  FloatTween(a2, 1, 1)->SetId("a").OnComplete([&] { ++completes; });
  FloatTween(b, 1, 1)->SetId("b");
  FloatTween(plain, 1, 1);
  engine.RunFrames(4);
  const float a1Mid = a1;

  EXPECT_EQ(Tweens::Kill("unknown"), 0);
  EXPECT_EQ(Tweens::Kill(""), 0);  // tweens without an id are never matched
  EXPECT_TRUE(Tweens::IsTweening("a"));
  // The result is the number of tweens ended, here both that share the id.
  EXPECT_EQ(Tweens::Kill("a"), 2);
  EXPECT_FALSE(Tweens::IsTweening("a"));
  EXPECT_EQ(Tweens::Kill("a"), 0);
  // Only one of the two has a kill callback, and the repeated kill above must not run it again.
  EXPECT_EQ(kills, 1);

  engine.RunFrames(4);
  EXPECT_EQ(a1, a1Mid);  // left where it was
  EXPECT_LT(a2, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(plain, 1);
  EXPECT_FALSE(Tweens::IsTweening("b"));
}

TEST_F(TweenTest, CompleteByIdJumpsToTheEnd) {
  float value = 0, notYetStarted = 3;
  std::vector<std::string> calls;
  FloatTween(value, 8, 1)
      ->SetId("x")
      .OnUpdate([&] { calls.push_back("update"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  engine.RunFrame();
  // Drops the update of the ordinary frame, so that the list holds only what Complete causes.
  calls.clear();
  FloatTween(notYetStarted, 9, 1)->SetId("x").SetDelay(5);

  // The second tween is still inside its 5 s delay; completing it skips both delay and duration.
  EXPECT_EQ(Tweens::Complete("x"), 2);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(notYetStarted, 9);
  // The final value is written and reported as an update first, so the completion callback already
  // sees the end state.
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "complete", "kill"}));
  EXPECT_EQ(Tweens::Complete("x"), 0);

  float viaKill = 0;
  TweenPtr t = FloatTween(viaKill, 2, 1);
  t->SetId("y");
  // With true as the second argument a kill first jumps to the end value, even for a tween that
  // has not had a frame yet.
  EXPECT_EQ(Tweens::Kill("y", true), 1);
  EXPECT_EQ(viaKill, 2);
  EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  FloatTween(scaled, 1, 1)->SetEase(Ease::Linear);
  FloatTween(unscaled, 1, 1)->SetEase(Ease::Linear).SetUnscaled();
  engine.SetTimeScale(0.5f);
  // Eight frames are 1 s of unscaled time but 0.5 s at half speed, so only the unscaled tween
  // finishes.
  engine.RunFrames(8);
  EXPECT_EQ(unscaled, 1);
  EXPECT_FLOAT_EQ(scaled, 0.5f);

  engine.SetTimeScale(0);
  engine.RunFrames(8);
  EXPECT_FLOAT_EQ(scaled, 0.5f);  // paused

  float pausedDelay = 0;
  FloatTween(pausedDelay, 1, 0.25f)->SetDelay(0.25f).SetUnscaled();
  // Delay and duration take 0.25 s each, which is exactly four frames.
  engine.RunFrames(4);
  EXPECT_EQ(pausedDelay, 1);  // its delay counts unscaled time too
}

// An empty component that gives a tween something to be tied to and that can be destroyed while
// its object lives on.
class Marker : public platform::Component {};

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutCompleting) {
  platform::GameObject& go = engine.CreateObject("Mover");
  int completes = 0, kills = 0;
  TweenPtr move = Tweens::Move(go.transform(), {5, 0, 0}, 1);
  move->OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });

  platform::GameObject& holder = engine.CreateObject("Holder");
  Marker& marker = holder.AddComponent<Marker>();
  float value = 0;
  TweenPtr custom = FloatTween(value, 1, 1);
  // A tween on a plain variable knows of no object, so its lifetime has to be tied to one
  // explicitly; the move above needs no such call.
  custom->SetTarget(marker);

  engine.RunFrames(2);
  platform::LogCapture log;
  engine.Destroy(go);  // deferred to the end of this frame
  engine.Destroy(marker);
  engine.RunFrame();
  // Taken after the frame in which the destruction happens, since the tween may still step earlier
  // in that frame.
  const float frozen = value;
  engine.RunFrame();
  EXPECT_FALSE(move->IsActive());
  EXPECT_FALSE(move->IsComplete());
  EXPECT_FALSE(custom->IsActive());
  EXPECT_EQ(value, frozen);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  // The tweens must notice the loss before they touch the target; a failed access would show up as
  // a logged error.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);

  // Completing a tween whose object is already gone only kills it.
  platform::GameObject& gone = engine.CreateObject("Gone");
  TweenPtr late = Tweens::ScaleLocal(gone.transform(), {2, 2, 2}, 1);
  // The object disappears at once, with no frame in between in which the tween could learn of it.
  engine.DestroyImmediate(gone);
  late->Complete();
  EXPECT_FALSE(late->IsComplete());
  EXPECT_FALSE(late->IsActive());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(TweenTest, CallbacksMayKillCreateAndCompleteTweens) {
  float a = 0, b = 0, c = 0, self = 0;
  TweenPtr created;
  TweenPtr tb;
  // The lambda reads tb by reference, as it is assigned only further down. That works because no
  // callback runs before RunFrame.
  FloatTween(a, 1, 0.25f)
      ->OnUpdate([&] { tb->Kill(); })  // b comes later in this Advance and must not step
      .OnComplete([&] {
        created = FloatTween(c, 1, 1);
        created->SetEase(Ease::Linear);
      });
  tb = FloatTween(b, 1, 1);
  engine.RunFrame();
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(tb->IsActive());

  engine.RunFrame();  // a completes and creates c, which waits for the next Advance
  EXPECT_EQ(a, 1);
  ASSERT_TRUE(created);
  EXPECT_EQ(c, 0);
  // The new tween's first step is one linear frame, 0.125 s of 1 s.
  engine.RunFrame();
  EXPECT_FLOAT_EQ(c, 0.125f);

  // A tween that kills itself by id in its own update stops there, without completing.
  int selfCompletes = 0;
  FloatTween(self, 1, 1)
      ->SetId("self")
      .OnUpdate([&] { EXPECT_EQ(Tweens::Kill("self"), 1); })
      .OnComplete([&] { ++selfCompletes; });
  engine.RunFrame();
  const float stopped = self;
  engine.RunFrames(10);
  EXPECT_EQ(self, stopped);
  EXPECT_EQ(selfCompletes, 0);

  // Completing itself from an update ends it once, at the end value.
  float jump = 0;
  int jumpUpdates = 0, jumpCompletes = 0;
  TweenPtr tj = FloatTween(jump, 5, 1);
  platform::Tween* raw = tj.get();  // a TweenPtr in its own callback would keep it alive forever
  // The final value triggers this update again, and with it a second Complete. That nested call
  // must do nothing, or the two would call each other endlessly.
  tj->OnUpdate([&jumpUpdates, raw] {
      ++jumpUpdates;
      raw->Complete();
    }).OnComplete([&] {
    ++jumpCompletes;
    // By the time the completion callback runs, the tween can no longer be found by its id.
    EXPECT_EQ(Tweens::Complete("jump"), 0);
  });
  tj->SetId("jump");
  engine.RunFrame();
  EXPECT_EQ(jump, 5);
  EXPECT_EQ(jumpCompletes, 1);
  EXPECT_EQ(jumpUpdates, 2);  // the step's own update, then the one of the final value
}

TEST_F(TweenTest, AFailingGetterOrSetterIsLoggedAndKillsOnlyThatTween) {
  platform::LogCapture log;
  float good = 0;
  int kills = 0;
  TweenPtr badSet = Tweens::To([] { return 0.0f; },
                               [](float v) {
                                 // With the default ease the first frame writes about 0.23 and
                                 // passes; the second would write 0.4375 and throws, so the
                                 // failure comes in mid-run.
                                 if (v > 0.3f) throw std::runtime_error("setter broke");
                               },
                               1, 1);
  badSet->SetId("bad").OnKill([&] { ++kills; });
  // Creating this tween does not throw, because the getter is first called when the tween starts.
  TweenPtr badGet =
      Tweens::To([]() -> float { throw std::runtime_error("getter broke"); }, [](float) {}, 1, 1);
  // Created last, so it steps after both failing tweens and would stall if their exceptions broke
  // off the frame.
  TweenPtr fine = FloatTween(good, 1, 1);
  engine.RunFrames(8);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "setter broke"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "getter broke"));
  EXPECT_FALSE(badSet->IsActive());
  EXPECT_FALSE(badSet->IsComplete());
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(badGet->IsActive());
  EXPECT_TRUE(fine->IsComplete());
  EXPECT_EQ(good, 1);
}

TEST_F(TweenTest, MissingGetterOrSetterIsRejected) {
  // An empty function is refused at creation, where the caller can see the error, and not in a
  // later frame.
  EXPECT_THROW(Tweens::To(
                   std::function<float()>{}, [](float) {}, 1, 1),
               std::invalid_argument);
  EXPECT_THROW(Tweens::To([] { return 0.0f; }, std::function<void(float)>{}, 1, 1),
               std::invalid_argument);
}

}  // namespace

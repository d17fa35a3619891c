/*
 * Runs tween sequences on a headless engine in 1/8 s frames and checks what has happened after
 * each one. Steps are appended before the first frame, since a started sequence refuses more, and
 * the engine then plays them in order. Callbacks made by the fixture push names onto a shared
 * list, so comparing that list shows both the order and the frame in which each step ran. The
 * later tests end sequences early by kill, completion or exception, then cover paused time and
 * rejected calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/tween/TweenFixture.h"
#include "platform/tween/TweenRunner.h"

namespace {

using platform::Ease;
using platform::TweenPtr;
namespace Tweens = platform::Tweens;
using Calls = std::vector<std::string>;

class SequenceTest : public tweentest::TweenTest {
 protected:
  // The name is captured by value because the callback runs in a later frame, long after the
  // argument is gone.
  std::function<void()> Record(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  Calls calls;
};

TEST_F(SequenceTest, IntervalsAndCallbacksRunInOrderAtTheirTimes) {
  TweenPtr seq = Tweens::Sequence();
  seq->AppendCallback(Record("start"))
      .AppendInterval(0.5f)
      .AppendCallback(Record("x"))
      .AppendCallback(Record("x2"))
      .AppendInterval(0.25f)
      .AppendCallback(Record("y"))
      .OnComplete(Record("complete"));
  // Only the intervals take time, 0.5 + 0.25; the callbacks between them add nothing.
  EXPECT_FLOAT_EQ(seq->Duration(), 0.75f);

  engine.RunFrame();
  EXPECT_EQ(calls, Calls{"start"});
  engine.RunFrames(2);  // 0.375 s
  EXPECT_EQ(calls, Calls{"start"});
  engine.RunFrame();  // 0.5 s
  // Both callbacks sit at 0.5 s, so append order alone decides which comes first.
  EXPECT_EQ(calls, (Calls{"start", "x", "x2"}));
  engine.RunFrames(2);  // 0.75 s
  EXPECT_EQ(calls, (Calls{"start", "x", "x2", "y", "complete"}));
  EXPECT_TRUE(seq->IsComplete());
  // Further frames must not replay a finished sequence; the count stays at five.
  engine.RunFrames(4);
  EXPECT_EQ(calls.size(), 5u);
}

TEST_F(SequenceTest, DelayedCallAfterAnIntervalOutlivesNothingButItself) {
  // The end screen's delayed reload: an interval, then one call, on a sequence nobody keeps.
  Tweens::Sequence()->AppendInterval(0.6f).AppendCallback(Record("reload"));
  // Four frames make 0.5 s, still short of 0.6 s, so the call has to wait for the fifth.
  engine.RunFrames(4);
  EXPECT_TRUE(calls.empty());
  engine.RunFrame();  // 0.625 s
  EXPECT_EQ(calls, Calls{"reload"});
  EXPECT_EQ(platform::TweenRunner::Of(engine).ActiveCount(), 0u);
}

TEST_F(SequenceTest, AppendedTweenStartsWhenTheSequenceReachesIt) {
  float value = 0;
  TweenPtr inner = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 0.5f);
  inner->SetEase(Ease::Linear).SetId("inner");
  TweenPtr seq = Tweens::Sequence();
  seq->AppendInterval(0.25f).Append(inner).AppendCallback(Record("after"));
  EXPECT_FLOAT_EQ(seq->Duration(), 0.75f);
  // The id was set before the append, so a failed lookup here shows that the inner tween can no
  // longer be reached on its own.
  EXPECT_FALSE(Tweens::IsTweening("inner"));  // the sequence drives it now

  engine.RunFrame();
  value = 2;  // read as the start value when the sequence gets there
  engine.RunFrame();
  EXPECT_FLOAT_EQ(value, 2);
  // Two frames are half of the inner tween's 0.5 s: 2 + (10 - 2) * 0.5 = 6.
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(value, 6);
  EXPECT_TRUE(calls.empty());
  // At 0.75 s the inner tween ends, and the callback behind it runs in that same frame.
  engine.RunFrames(2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(calls, Calls{"after"});
  EXPECT_TRUE(inner->IsComplete());
  EXPECT_TRUE(seq->IsComplete());
}

TEST_F(SequenceTest, KillingASequenceSkipsItsRemainingCallbacks) {
  float value = 0;
  TweenPtr inner = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 1);
  Tweens::Sequence()
      ->SetId("seq")
      .Append(inner)
      .AppendCallback(Record("never"))
      .OnComplete(Record("complete"))
      .OnKill(Record("kill"));
  engine.RunFrames(2);
  // The result counts the sequence alone, although the tween inside it stops as well.
  EXPECT_EQ(Tweens::Kill("seq"), 1);
  const float frozen = value;
  engine.RunFrames(10);
  EXPECT_EQ(value, frozen);
  EXPECT_FALSE(inner->IsActive());
  EXPECT_EQ(calls, Calls{"kill"});
}

TEST_F(SequenceTest, CompletingASequenceRunsWhatIsLeftInOrder) {
  float value = 0;
  TweenPtr inner = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 1);
  inner->OnComplete(Record("inner"));
  Tweens::Sequence()
      ->SetId("seq")
      .AppendCallback(Record("a"))
      .AppendInterval(1)
      .Append(inner)
      .AppendCallback(Record("b"))
      .OnComplete(Record("complete"));
  engine.RunFrame();
  // After one frame "a" has already run and must not run twice. The rest of the interval is
  // skipped, and the inner tween jumps to 10 and reports its own completion before "b".
  EXPECT_EQ(Tweens::Complete("seq"), 1);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(calls, (Calls{"a", "inner", "b", "complete"}));
}

TEST_F(SequenceTest, CallbacksInsideASequenceMayEndIt) {
  TweenPtr seq = Tweens::Sequence();
  seq->SetId("seq")
      .AppendCallback([this] {
        // "second" is due at the same moment as this callback, so the kill has to take effect
        // within the running step, not from the next frame on.
        calls.push_back("first");
        Tweens::Kill("seq");
      })
      .AppendCallback(Record("second"));
  engine.RunFrame();
  EXPECT_EQ(calls, Calls{"first"});
  EXPECT_FALSE(seq->IsActive());

  platform::LogCapture log;
  Tweens::Sequence()
      ->AppendCallback([] { throw std::runtime_error("callback broke"); })
      .AppendCallback(Record("after failure"));
  // The exception must not escape from RunFrame. It is logged and the sequence stops there, which
  // leaves the list as the first half of the test left it.
  engine.RunFrame();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "callback broke"));
  EXPECT_EQ(calls, Calls{"first"});
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhileTheGameIsPaused) {
  engine.SetTimeScale(0);
  Tweens::Sequence()->SetUnscaled().AppendInterval(0.25f).AppendCallback(Record("unscaled"));
  Tweens::Sequence()->AppendInterval(0.25f).AppendCallback(Record("scaled"));
  // Four frames give 0.5 s of unscaled time, twice the interval, while the scaled sequence has
  // gained none.
  engine.RunFrames(4);
  EXPECT_EQ(calls, Calls{"unscaled"});
}

TEST_F(SequenceTest, MisuseIsRejected) {
  float value = 0;
  // Each call builds a fresh tween, because a tween that is running or already in a sequence
  // cannot be appended.
  auto make = [&] { return Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1); };
  TweenPtr plain = make();
  EXPECT_THROW(plain->AppendInterval(1), std::logic_error);
  EXPECT_THROW(plain->Append(make()), std::logic_error);

  TweenPtr seq = Tweens::Sequence();
  EXPECT_THROW(seq->SetEase(Ease::OutQuad), std::logic_error);
  EXPECT_THROW(seq->Append(seq), std::logic_error);
  EXPECT_THROW(seq->Append(nullptr), std::invalid_argument);
  TweenPtr other = Tweens::Sequence();
  other->AppendInterval(1);
  seq->Append(other);
  EXPECT_THROW(other->Append(seq), std::logic_error);                 // would contain itself
  EXPECT_THROW(Tweens::Sequence()->Append(other), std::logic_error);  // already taken

  // One frame starts both the plain tween and the sequence; each lasts 1 s, so neither has
  // finished when the next calls are rejected.
  engine.RunFrame();
  EXPECT_THROW(seq->AppendInterval(1), std::logic_error);             // fixed once started
  EXPECT_THROW(Tweens::Sequence()->Append(plain), std::logic_error);  // already running
}

}  // namespace

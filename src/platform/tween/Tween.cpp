/*
 * Runs one animation on its own clock: a value tween that writes eased values, or a sequence that
 * plays its items in time order. Step waits out the delay, calls Begin once, then writes the value
 * or runs the due items, and hands over to Finish at the end; Complete goes to Finish directly.
 * Step, Complete and a plain Kill run inside Guarded, which turns an exception into a logged error
 * and a killed tween. User code may end the tween from inside a callback, so IsActive is checked
 * again after such calls.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/tween/TweenStorage.h"

namespace platform {
namespace {

// Float frame times summed over many frames can fall a hair short of a round length (sixty
// steps of 1/60 s are not exactly 1 s); within this slack a delay or a tween has ended.
constexpr double kSlack = 1e-6;

// Written as a test for greater than 0 so that NaN, which fails it, also becomes 0.
double NonNegative(float seconds) {
  return seconds > 0 ? seconds : 0;
}

}  // namespace

TweenPtr Tween::MakeValue(TweenValue value, float duration) {
  // Steps call apply without testing it, so it must exist from the start; begin is optional.
  if (!value.apply) throw std::invalid_argument("a value tween needs an apply function");
  TweenPtr tween = std::allocate_shared<Tween>(TweenStorage<Tween>(), Key{});
  tween->value_ = std::move(value);
  tween->duration_ = NonNegative(duration);
  return tween;
}

TweenPtr Tween::MakeSequence() {
  TweenPtr tween = std::allocate_shared<Tween>(TweenStorage<Tween>(), Key{});
  tween->sequence_ = true;
  tween->ease_ = Ease::Linear;
  return tween;
}

Tween& Tween::SetEase(Ease ease, float amplitudeOrOvershoot, float period) {
  if (sequence_) throw std::logic_error("a sequence runs on linear time; ease the tweens in it");
  ease_ = ease;
  amplitudeOrOvershoot_ = amplitudeOrOvershoot;
  period_ = period;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = NonNegative(seconds);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetTarget(Object& target) {
  // Kept apart from target_, because an empty reference alone could not tell a destroyed target
  // from one that was never set.
  hasTarget_ = true;
  target_ = Ref<Object>(target);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return *this;
}

void Tween::RequireOpenSequence(const char* operation) const {
  if (!sequence_) throw std::logic_error(std::string(operation) + " works only on a sequence");
  // The first step sets stepped_ even if it only waits out the delay, so the item times can not
  // shift under a running clock.
  if (stepped_)
    throw std::logic_error(std::string(operation) + ": a sequence is fixed once it has started");
}

Tween& Tween::AppendInterval(float seconds) {
  RequireOpenSequence("AppendInterval");
  Item item;
  item.kind = Item::Kind::Interval;
  // The length so far is the start time of the new item. After an interval of 2 s, a tween with
  // delay 0.5 and duration 1 gets at = 2 and length = 1.5, and the sequence grows to 3.5.
  item.at = duration_;
  item.length = NonNegative(seconds);
  duration_ += item.length;
  items_.push_back(std::move(item));
  return *this;
}

// A callback adds no length, so callbacks appended in a row share one time and run in the order
// they were appended.
Tween& Tween::AppendCallback(std::function<void()> callback) {
  RequireOpenSequence("AppendCallback");
  Item item;
  item.kind = Item::Kind::Callback;
  item.at = duration_;
  item.callback = std::move(callback);
  items_.push_back(std::move(item));
  return *this;
}

// Searches nested sequences at every depth. Append needs this to refuse A into B when B already
// sits somewhere inside A; such a loop would recurse without end and its shared pointers would
// never be released.
bool Tween::Contains(const Tween* other) const {
  for (const Item& item : items_)
    if (item.tween && (item.tween.get() == other || item.tween->Contains(other))) return true;
  return false;
}

Tween& Tween::Append(TweenPtr tween) {
  RequireOpenSequence("Append");
  if (!tween) throw std::invalid_argument("tween");
  if (tween.get() == this || tween->Contains(this))
    throw std::logic_error("a sequence can not contain itself");
  if (tween->nested_) throw std::logic_error("that tween already belongs to a sequence");
  if (tween->stepped_ || !tween->IsActive())
    throw std::logic_error("only a tween that has not started can join a sequence");
  // Set only after all checks have passed, so a refused tween stays unchanged. From here on the
  // runner skips and drops it, which keeps it from being stepped twice.
  tween->nested_ = true;
  Item item;
  item.kind = Item::Kind::Tween;
  item.at = duration_;
  item.length = tween->delay_ + tween->duration_;
  item.tween = std::move(tween);
  duration_ += item.length;
  items_.push_back(std::move(item));
  return *this;
}

// Ends an exception at this tween, so that neither the runner nor an enclosing sequence sees it.
// The tween must be owned by a shared pointer, as those from MakeValue and MakeSequence are.
template <class F>
void Tween::Guarded(const char* what, F&& f) {
  // A callback may drop the last owner of this tween while it runs.
  TweenPtr keepAlive = shared_from_this();
  try {
    f();
  } catch (const std::exception& e) {
    Fail(what, e.what());
  } catch (...) {
    Fail(what, "unknown exception");
  }
}

std::string Tween::Describe() const {
  return id_.empty() ? std::string("a tween without id") : "tween \"" + id_ + "\"";
}

void Tween::Fail(const char* what, const std::string& error) {
  Log::Error(error + " (in " + what + " of " + Describe() + ")");
  if (IsActive()) KillUnguarded();
}

void Tween::CallEndCallback(const std::function<void()>& callback, const char* what) {
  if (!callback) return;
  // The tween has already ended here, so a failure is only reported.
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error(std::string(e.what()) + " (in " + what + " of " + Describe() + ")");
  } catch (...) {
    Log::Error(std::string("unknown exception (in ") + what + " of " + Describe() + ")");
  }
}

void Tween::Kill(bool complete) {
  if (complete) {
    Complete();
    return;
  }
  Guarded("Kill", [&] { KillUnguarded(); });
}

void Tween::KillUnguarded() {
  if (!IsActive()) return;
  // The state changes before any child or callback runs, so a Kill from inside OnKill returns at
  // the check above and OnKill runs once.
  state_ = State::Killed;
  for (Item& item : items_)
    if (item.tween && !item.done) item.tween->Kill();
  CallEndCallback(onKill_, "OnKill");
}

void Tween::Complete() {
  Guarded("Complete", [&] {
    if (!IsActive()) return;
    if (TargetLost()) {
      KillUnguarded();
      return;
    }
    Finish();
  });
}

void Tween::Step(double dt) {
  Guarded("a step", [&] { StepUnguarded(dt); });
}

void Tween::Begin() {
  // Marked as started before the getter runs, so a Complete() from inside the getter does not
  // begin the tween again.
  started_ = true;
  state_ = State::Running;
  delayElapsed_ = delay_;
  if (value_.begin) value_.begin();
}

void Tween::StepUnguarded(double dt) {
  if (!IsActive()) return;
  if (TargetLost()) {
    KillUnguarded();
    return;
  }
  stepped_ = true;
  dt = std::max(0.0, dt);
  if (!started_) {
    // With a delay of 0.5 and 0.48 already waited, a step of 0.05 brings this to 0.53; the tween
    // starts and runs for 0.03.
    delayElapsed_ += dt;
    if (delayElapsed_ + kSlack < delay_) return;
    // What is left of this step after the delay already counts as running time.
    dt = std::max(0.0, delayElapsed_ - delay_);
    Begin();
    if (!IsActive()) return;
  }
  elapsed_ += dt;
  // A duration of 0 always ends here, so the division below never has a zero divisor.
  if (elapsed_ + kSlack >= duration_) {
    Finish();
    return;
  }
  if (sequence_) {
    RunItems(elapsed_);
  } else {
    value_.apply(
        Evaluate(ease_, static_cast<float>(elapsed_ / duration_), amplitudeOrOvershoot_, period_),
        false);
  }
  if (!IsActive()) return;
  if (onUpdate_) onUpdate_();
}

void Tween::RunItems(double until) {
  // Items are in time order and a started sequence never grows, so indices stay valid.
  for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
    Item& item = items_[i];
    if (item.done) continue;
    // Items are in time order, so the first one not yet due ends the walk. One long step can pass
    // through several items.
    if (until + kSlack < item.at) break;
    switch (item.kind) {
      case Item::Kind::Interval:
        if (until + kSlack >= item.at + item.length) item.done = true;
        break;
      case Item::Kind::Callback:
        // Marked before the call, because a callback that completes the sequence walks the items
        // again and would otherwise run this one twice.
        item.done = true;
        if (item.callback) item.callback();
        break;
      case Item::Kind::Tween: {
        TweenPtr child = item.tween;
        if (until + kSlack >= item.at + item.length) {
          // Complete rather than a last Step, so the child ends at its exact end value even if its
          // summed steps fell short.
          child->Complete();
        } else {
          const double local = std::min(until - item.at, item.length);
          const double dt = std::max(0.0, local - item.consumed);
          // Counts the child's delay as well as its running time, as item.length does. With at =
          // 2, until = 2.3 and 0.2 consumed, the child gets 0.1.
          item.consumed += dt;
          child->Step(dt);
        }
        // A child that was killed early is done too; the sequence's clock still runs through the
        // rest of its slot.
        if (!child->IsActive()) item.done = true;
        break;
      }
    }
  }
}

void Tween::Finish() {
  // Complete() from an OnUpdate of the final step must not finish twice.
  if (finishing_) return;
  finishing_ = true;
  if (!started_) {
    // A tween completed before it started still reads its start value first.
    Begin();
    if (!IsActive()) return;
  }
  stepped_ = true;
  elapsed_ = duration_;
  if (sequence_) {
    // Infinity makes every remaining item due, whatever its time.
    RunItems(std::numeric_limits<double>::infinity());
  } else {
    value_.apply(1, true);
  }
  if (!IsActive()) return;
  if (onUpdate_) onUpdate_();
  if (!IsActive()) return;
  // Set before the end callbacks, so a Kill from OnComplete does nothing and OnKill is still
  // called just once.
  state_ = State::Completed;
  CallEndCallback(onComplete_, "OnComplete");
  CallEndCallback(onKill_, "OnKill");
}

}  // namespace platform

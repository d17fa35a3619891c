#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace platform {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// What a value tween animates. `begin` reads the start value when the tween starts (after
// its delay); `apply` writes the value for an eased progress, exactly the end value when
// `atEnd` (so rounding never leaves a tween next to its end).
struct TweenValue {
  std::function<void()> begin;
  std::function<void(float eased, bool atEnd)> apply;
  // What the two share, kept alive with the tween (may be null): closures that hold only a
  // plain pointer to it fit std::function's own storage and allocate nothing.
  std::shared_ptr<void> state;
};

// One animation: either a value tween (a value driven from its start to its end over a
// duration through an ease) or a sequence (intervals, callbacks and tweens one after the
// other). Tweens run on the main thread, stepped by the engine's TweenRunner or by the
// sequence they belong to.
//
// A tween waits its delay, then reads its start value and runs; on every step OnUpdate
// follows the written value. Reaching the end writes exactly the end value, then calls
// OnUpdate, OnComplete and OnKill. Killing without completing leaves the value where it
// is and calls only OnKill. A failure in a getter, setter or callback is logged at error
// level and kills that tween; the other tweens go on.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // Not yet stepped; stepped but still waiting its delay; running; or ended.
  enum class State { Waiting, Running, Completed, Killed };

  // Made by the functions of Tweens, which also hand them to the engine's runner.
  static TweenPtr MakeValue(TweenValue value, float duration);
  static TweenPtr MakeSequence();

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

 private:
  struct Key {};

 public:
  // Only MakeValue and MakeSequence can name the key.
  explicit Tween(Key) {}

  // Sequences run on linear time (ease the tweens inside them instead); SetEase on a
  // sequence throws.
  Tween& SetEase(Ease ease, float amplitudeOrOvershoot = kDefaultEaseParameter, float period = 0);
  Tween& SetId(std::string id);
  // Negative delays count as none.
  Tween& SetDelay(float seconds);
  // Advance by the frame time before the time scale (menus that run while the game is paused).
  Tween& SetUnscaled(bool unscaled = true);
  // The tween dies with `target`: once it is destroyed the tween is killed without
  // completing, before it would touch it again.
  Tween& SetTarget(Object& target);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // Called once whenever the tween ends, completed or killed.
  Tween& OnKill(std::function<void()> callback);

  // --- sequences only; a sequence is fixed once it has started ---
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> callback);
  // `tween` must not have started; from now on the sequence drives it (its delay counts,
  // its own clock setting does not, and the runner and ids of Tweens no longer see it).
  // Its place in the sequence is fixed now, so set its delay before appending it.
  Tween& Append(TweenPtr tween);

  // Stops the tween. With `complete`, same as Complete().
  void Kill(bool complete = false);
  // Jumps to the end: the end value is written, a sequence runs its remaining callbacks
  // and completes its tweens, then the end callbacks run. A tween whose target was
  // destroyed is killed instead.
  void Complete();

  bool IsActive() const { return state_ == State::Waiting || state_ == State::Running; }
  bool IsComplete() const { return state_ == State::Completed; }
  State state() const { return state_; }
  bool isSequence() const { return sequence_; }
  bool isNested() const { return nested_; }
  bool unscaled() const { return unscaled_; }
  Ease ease() const { return ease_; }
  float delay() const { return static_cast<float>(delay_); }
  const std::string& id() const { return id_; }
  // The running length, without the delay (for a sequence, the sum of its items).
  float Duration() const { return static_cast<float>(duration_); }
  // Seconds run so far, without the delay; Duration() once completed.
  float Elapsed() const { return static_cast<float>(elapsed_); }

  // Advances the tween by `dt` seconds of its own clock (called by the runner and by the
  // sequence that holds it).
  void Step(double dt);

 private:
  struct Item {
    enum class Kind { Interval, Callback, Tween };
    Kind kind = Kind::Interval;
    double at = 0;
    double length = 0;
    std::function<void()> callback;
    TweenPtr tween;
    double consumed = 0;
    bool done = false;
  };

  template <class F>
  void Guarded(const char* what, F&& f);
  void Fail(const char* what, const std::string& error);
  std::string Describe() const;
  bool TargetLost() const { return hasTarget_ && !target_; }
  void RequireOpenSequence(const char* operation) const;
  void CallEndCallback(const std::function<void()>& callback, const char* what);
  bool Contains(const Tween* other) const;
  void KillUnguarded();
  void StepUnguarded(double dt);
  void Begin();
  void RunItems(double until);
  void Finish();

  TweenValue value_;
  std::vector<Item> items_;
  bool sequence_ = false;
  bool nested_ = false;

  Ease ease_ = kDefaultEase;
  float amplitudeOrOvershoot_ = kDefaultEaseParameter;
  float period_ = 0;
  std::string id_;
  double delay_ = 0;
  bool unscaled_ = false;
  bool hasTarget_ = false;
  Ref<Object> target_;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  std::function<void()> onKill_;

  State state_ = State::Waiting;
  bool stepped_ = false;
  bool started_ = false;
  bool finishing_ = false;
  double duration_ = 0;
  double delayElapsed_ = 0;
  double elapsed_ = 0;
};

}  // namespace platform

/*
 * Drives coroutines from their first run to their destruction, owning each handle once Start has
 * released it from its Routine. Start resumes a routine at once and parks it in new_ if it
 * yielded; ResumeDue merges new_ into routines_, resumes what is due and drops what has ended.
 * Stop destroys parked routines directly, but for the one being resumed it only raises a flag,
 * which Resume acts on when control comes back.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Frame clocks sum float steps; a wait that ends on a frame boundary must not slip a frame.
constexpr double kClockSlack = 1e-5;

}  // namespace

RoutineRunner::~RoutineRunner() {
  for (Running& r : routines_)
    if (r.handle) r.handle.destroy();
  for (Running& r : new_)
    if (r.handle) r.handle.destroy();
}

void RoutineRunner::Start(Component& owner, Routine routine) {
  Running r{Ref<Component>(owner), true, routine.Release()};
  if (!r.handle) return;
  if (Resume(r)) new_.push_back(r);
}

void RoutineRunner::Start(Routine routine) {
  Running r{Ref<Component>(), false, routine.Release()};
  if (!r.handle) return;
  if (Resume(r)) new_.push_back(r);
}

bool RoutineRunner::Resume(Running& r) {
  resuming_ = r.handle;
  // Kept as a plain pointer so that Stop can still match the owner after it was marked dead, when
  // a Ref would read null.
  resumingOwner_ = r.hasOwner ? r.owner.get() : nullptr;
  stopResuming_ = false;
  r.handle.resume();
  resuming_ = {};
  if (stopResuming_) {
    // The routine stopped itself (its owner was disabled or destroyed while it ran).
    r.handle.destroy();
    return false;
  }
  auto& promise = r.handle.promise();
  // Tested before done(): a routine that threw is also done, and would otherwise vanish without a
  // log line. The exception goes no further, so the other routines still run.
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Error(std::string(e.what()) + " (in a routine)");
    } catch (...) {
      Log::Error("unknown exception (in a routine)");
    }
    r.handle.destroy();
    return false;
  }
  if (r.handle.done()) {
    r.handle.destroy();
    return false;
  }
  RoutineWait& wait = promise.wait;
  // Must come before seconds is reused for the frame number below. A 0.5 second wait begun at time
  // 10 gives until = 10.5; the two frame waits never read until.
  wait.until = wait.kind == RoutineWait::Kind::RealSeconds
                   ? time_.realtimeSinceStartup + wait.seconds
                   : time_.time + wait.seconds;
  // Remember the frame it yielded in: frame waits resume on a later frame at the earliest.
  wait.seconds = static_cast<float>(time_.frameCount);
  return true;
}

void RoutineRunner::Stop(Component& owner) {
  // A coroutine may be destroyed only while suspended, so the running one is left for Resume to
  // destroy.
  if (resuming_ && resumingOwner_ == &owner) stopResuming_ = true;
  auto stop = [&](std::vector<Running>& list) {
    for (Running& r : list) {
      // A dead owner's Ref no longer equals any address, so routines of dead owners are swept up
      // here as well.
      if (r.hasOwner && r.handle && (r.owner.get() == &owner || !r.owner)) {
        r.handle.destroy();
        r.handle = {};
      }
    }
  };
  stop(routines_);
  stop(new_);
}

void RoutineRunner::ResumeDue(bool endOfFrame) {
  routines_.insert(routines_.end(), new_.begin(), new_.end());
  new_.clear();
  // Routines started during this pass go to new_, so the list does not grow under the loop.
  for (size_t i = 0; i < routines_.size(); ++i) {
    Running r = routines_[i];
    if (!r.handle) continue;
    if (r.hasOwner && !r.owner) {
      r.handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    const RoutineWait& wait = r.handle.promise().wait;
    const bool laterFrame = static_cast<float>(time_.frameCount) > wait.seconds;
    bool ready = false;
    switch (wait.kind) {
      case RoutineWait::Kind::EndOfFrame:
        // There is no later-frame test, so a routine that yields during the frame can resume at
        // the end of that same frame.
        ready = endOfFrame;
        break;
      case RoutineWait::Kind::NextFrame:
        ready = !endOfFrame && laterFrame;
        break;
      case RoutineWait::Kind::FrameSeconds:
        ready = !endOfFrame && laterFrame && time_.time + kClockSlack >= wait.until;
        break;
      case RoutineWait::Kind::RealSeconds:
        ready = !endOfFrame && laterFrame && time_.realtimeSinceStartup + kClockSlack >= wait.until;
        break;
    }
    if (!ready) continue;
    // Emptied while the routine runs, so that a Stop from inside it cannot destroy the running
    // frame through this entry.
    routines_[i].handle = {};
    if (Resume(r)) routines_[i].handle = r.handle;
  }
  // Removal waits until here, so a Stop during the pass only empties handles and the indices stay
  // valid.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const Running& r) { return !r.handle; }),
                  routines_.end());
}

}  // namespace platform

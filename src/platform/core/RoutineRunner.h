#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;
struct Time;

// The running routines of an engine. A routine runs at once up to its first wait; the engine
// resumes the waiting ones after the per-frame steps (frame-time, real-time and next-frame
// waits) and at the end of the frame (end-of-frame waits). A routine started for a component
// stops when that component is disabled or destroyed.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  void Start(Component& owner, Routine routine);
  void Start(Routine routine);  // owned by nobody: stops only when it ends
  void Stop(Component& owner);
  size_t count() const { return routines_.size(); }

  // Resumes every routine whose wait is over: the end-of-frame waits when `endOfFrame`, the
  // others otherwise.
  void ResumeDue(bool endOfFrame);

 private:
  struct Running {
    Ref<Component> owner;
    bool hasOwner = false;
    Routine::Handle handle;
  };
  bool Resume(Running& r);

  const Time& time_;
  std::vector<Running> routines_;
  std::vector<Running> new_;
  Routine::Handle resuming_{};
  Component* resumingOwner_ = nullptr;
  bool stopResuming_ = false;
};

}  // namespace platform

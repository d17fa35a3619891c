#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Tolvane::GameStateManagement {

// The completion handle of a queued state action. An action that finishes at once returns a
// handle that is already done; one that waits completes it later, on the main thread, and
// the manager's continuation runs right then, so the rest of the queue follows in the same
// frame as the wait's end.
class ActionCompletion {
 public:
  static std::shared_ptr<ActionCompletion> Done() {
    auto handle = std::make_shared<ActionCompletion>();
    handle->done_ = true;
    return handle;
  }

  bool done() const { return done_; }

  // Marks the action finished and runs the continuation, if one is waiting.
  void Complete() {
    if (done_) return;
    done_ = true;
    if (auto next = std::exchange(continuation_, nullptr)) next();
  }

  // Runs `next` once the action completes (at once when it already has).
  void Then(std::function<void()> next) {
    if (done_) {
      next();
      return;
    }
    continuation_ = std::move(next);
  }

 private:
  bool done_ = false;
  std::function<void()> continuation_;
};

using ActionHandle = std::shared_ptr<ActionCompletion>;

}  // namespace Tolvane::GameStateManagement

#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// The stand-in of the publisher's social client. Initialising completes on a later frame of
// the running engine, as the real client's does (it talks to a server), and only then calls
// the completion callbacks; app activations are counted and written to the debug log.
// Main thread only.
class SocialClient {
 public:
  SocialClient();

  // The client the whole process shares.
  static SocialClient& Shared();

  bool IsInitialized() const;
  // Starts initialising; `onComplete` (may be empty) runs on a later frame, once the client
  // is initialised. Throws std::logic_error when no engine is running, since nothing would
  // ever complete it.
  void Init(std::function<void()> onComplete);
  bool initPending() const;

  void ActivateApp();
  int activations() const;

  // Back to a fresh client (tests): not initialised, nothing pending, nothing counted.
  void Reset();

 private:
  struct State {
    bool initialized = false;
    bool pending = false;
    int activations = 0;
    std::vector<std::function<void()>> onComplete;
  };
  static void Complete(State& state);

  // Shared with the routine that completes an initialisation, which must not outlive it.
  std::shared_ptr<State> state_;
};

}  // namespace platform

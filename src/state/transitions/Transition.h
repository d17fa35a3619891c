#pragma once

#include "platform/core/Component.h"

namespace Tolvane::GameStateManagement::Transitions {

// An animation that shows or hides its object. StartAnimation prepares the starting look and
// arms the transition; after `delay` seconds of frame time it runs Animate once. It knows
// nothing of states: the list of a TransitionResponse it sits in makes it an in- or an
// out-animation.
class Transition : public platform::Component {
 public:
  bool playing() const { return playing_; }

  // Prepares (again), arms, and restarts the delay.
  void StartAnimation();
  // Puts the object into the animation's starting look.
  virtual void PrepareAnimation() {}
  // Starts the animation itself.
  virtual void Animate() {}
  // Disarms; a pending Animate never comes.
  virtual void StopAnimation();

  void OnStart() override;
  void OnFrame() override;

  float duration = 0.4f;  // seconds, used by the tweened transitions
  float delay = 0;        // seconds of frame time between StartAnimation and Animate
  // Remaining delay while armed; negative once Animate has run.
  float timer = 0;
  bool prepareOnStart = false;

 private:
  bool playing_ = false;
};

}  // namespace Tolvane::GameStateManagement::Transitions

#pragma once

#include "messaging/MediatorKinetra.h"
#include "state/GameState.h"

namespace Tolvane::GUI::ButtonCallbacks {

// A state button that hides the switch behind the fullscreen masks: a click waits `delay`,
// then Execute covers the screen over `duration`, requests the switch at once and starts
// uncovering `duration` + 0.05 s later. The switch does not wait for the mask to be opaque;
// the old state's hide delay gives the mask its time. Each click runs on its own, so two
// quick clicks fade twice while the state manager drops the second request.
class SwitchToStateMasked : public MediatorKinetra {
 public:
  void Execute();

  void OnStart() override;

  GameStateManagement::GameState targetState = GameStateManagement::GameState::ENTRY;
  float duration = 0.3f;
  float delay = 0.0f;

 private:
  void OnClick();
};

}  // namespace Tolvane::GUI::ButtonCallbacks

#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "state/IGameStateChangeResponse.h"
#include "state/transitions/Transition.h"

namespace Tolvane::GameStateManagement::Responses {

// Plays show and hide animations: on enter it stops the out-animations and starts the
// in-animations; when leaving begins, the reverse. The hide timeout of the state being left
// is the time the out-animations have before the exit event hides the object.
class TransitionResponse : public platform::Component, public IGameStateChangeResponse {
 public:
  void OnGameStateEnter() override;
  void OnGameStateExitStart() override;
  void OnGameStateExit() override {}

  // Empty and destroyed entries are skipped.
  std::vector<platform::Ref<Transitions::Transition>> inAnimations;
  std::vector<platform::Ref<Transitions::Transition>> outAnimations;
};

}  // namespace Tolvane::GameStateManagement::Responses

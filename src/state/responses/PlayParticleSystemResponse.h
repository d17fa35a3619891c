#pragma once

#include "platform/core/Component.h"
#include "state/IGameStateChangeResponse.h"

namespace platform {
class ParticleSystem;
}

namespace Tolvane::GameStateManagement::Responses {

// Plays the particle system of its object while its watcher is in. It stops when leaving
// begins, or, with stopOnExitComplete, only once the state has been left.
class PlayParticleSystemResponse : public platform::Component, public IGameStateChangeResponse {
 public:
  void OnStart() override;
  void OnGameStateEnter() override;
  void OnGameStateExitStart() override;
  void OnGameStateExit() override;

  void StopParticleSystem();

  bool stopOnExitComplete = false;
  bool clear = true;  // also remove the particles already emitted when stopping

 private:
  platform::ParticleSystem& Particles() const;
};

}  // namespace Tolvane::GameStateManagement::Responses

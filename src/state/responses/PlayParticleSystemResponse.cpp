/*
 * Plays or stops the particle system on its own object as the watcher's state changes.
 */
#include "state/responses/PlayParticleSystemResponse.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "state/GameStateChangeWatcher.h"

namespace Tolvane::GameStateManagement::Responses {

// Looks the component up on each call and throws, naming the object, if there is none.
platform::ParticleSystem& PlayParticleSystemResponse::Particles() const {
  auto* particles = GetComponent<platform::ParticleSystem>();
  if (!particles) {
    throw std::runtime_error("missing component \"ParticleSystem\" on \"" + gameObject().name() +
                             "\"");
  }
  return *particles;
}

// Starting outside the states also stops the system, so one already playing does not carry on.
void PlayParticleSystemResponse::OnStart() {
  if (GameStateChangeWatcher::RequireOn(gameObject()).inThisState)
    Particles().Play();
  else
    StopParticleSystem();
}

void PlayParticleSystemResponse::OnGameStateEnter() {
  Particles().Play();
}

void PlayParticleSystemResponse::OnGameStateExitStart() {
  // This test and its opposite in OnGameStateExit make exactly one of the two handlers stop the
  // system.
  if (!stopOnExitComplete) StopParticleSystem();
}

void PlayParticleSystemResponse::OnGameStateExit() {
  if (stopOnExitComplete) StopParticleSystem();
}

void PlayParticleSystemResponse::StopParticleSystem() {
  platform::ParticleSystem& particles = Particles();
  particles.Stop();
  if (clear) particles.Clear();
}

}  // namespace Tolvane::GameStateManagement::Responses

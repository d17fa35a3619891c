/*
 * Ties the active flag of its own object to the watcher's enter and exit events.
 */
#include "state/responses/ActivateResponse.h"

#include "platform/core/GameObject.h"
#include "state/GameStateChangeWatcher.h"

namespace Tolvane::GameStateManagement::Responses {

void ActivateResponse::OnStart() {
  // If the watcher starts in, the object keeps the active flag it had.
  if (!GameStateChangeWatcher::RequireOn(gameObject()).inThisState && deactivateOnStart)
    gameObject().SetActive(false);
}

void ActivateResponse::OnGameStateEnter() {
  gameObject().SetActive(true);
}

void ActivateResponse::OnGameStateExit() {
  gameObject().SetActive(false);
}

}  // namespace Tolvane::GameStateManagement::Responses

/*
 * Sets the enabled flag of listed components to follow the watcher, starting with a switch-off if
 * it begins outside its states.
 */
#include "state/responses/ActivateComponentResponse.h"

#include "state/GameStateChangeWatcher.h"

namespace Tolvane::GameStateManagement::Responses {

void ActivateComponentResponse::OnStart() {
  // A watcher that starts in leaves the flags as they were.
  if (!GameStateChangeWatcher::RequireOn(gameObject()).inThisState && deactivateOnStart)
    SetState(false);
}

void ActivateComponentResponse::SetState(bool state) {
  for (const auto& component : components)
    if (platform::Component* c = component.get()) c->SetEnabled(state);
}

}  // namespace Tolvane::GameStateManagement::Responses

/*
 * Looks up the scene's message bus during component creation and throws when the object or its
 * component is absent.
 */
#include "messaging/MediatorKinetra.h"

#include <stdexcept>

namespace Tolvane {

void MediatorKinetra::OnCreate() {
  platform::GameObject* go = platform::Engine::Get().scenes().FindObject("Mediator");
  if (!go) throw std::runtime_error("Add Mediator object to scene before using MediatorKinetra");
  Mediator* bus = go->GetComponent<Mediator>();
  if (!bus) {
    throw std::runtime_error(
        "Add Mediator component to Mediator game object before using MediatorKinetra");
  }
  // Reached only after both lookups succeed.
  mediator = bus;
}

}  // namespace Tolvane

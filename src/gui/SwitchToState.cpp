#include "gui/SwitchToState.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "gui/RequireComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "state/GameStateManager.h"

namespace Tolvane::GUI::ButtonCallbacks {

void RequestStateSwitch(GameStateManagement::GameState state) {
  auto* manager = GameStateManagement::GameStateManager::instance();
  if (!manager) {
    throw std::runtime_error(std::string("missing GameStateManager: no live state manager is "
                                         "registered to switch to ") +
                             GameStateManagement::ToString(state));
  }
  manager->SwitchToState(state, false);
}

void SwitchToState::Execute() {
  RequestStateSwitch(targetState);
}

void SwitchToState::OnStart() {
  auto& button = RequireComponent<platform::Button>(*this, "Button");
  platform::Ref<SwitchToState> self(this);
  button.AddClickListener([self] {
    if (!self) return;  // removed from a button that stays
    // A failed switch is the scene's fault, not the click's: it is logged like a failing
    // hook and the UI goes on delivering.
    try {
      self->Execute();
    } catch (const std::exception& e) {
      platform::Log::Error(std::string(e.what()) + " (in a click of \"" +
                           self->gameObject().name() + "\")");
    }
  });
}

}  // namespace Tolvane::GUI::ButtonCallbacks

#include "state/StateRegistration.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "state/GameState.h"
#include "state/GameStateManager.h"
#include "state/StateFieldCodecs.h"

using namespace Tolvane::GameStateManagement;

namespace {

void RegisterStateNames() {
  std::vector<std::pair<std::string, int>> names;
  for (GameState state : kAllGameStates)
    names.emplace_back(ToString(state), static_cast<int>(state));
  platform::RegisterEnum<GameState>(std::move(names));
}

}  // namespace

void RegisterStateComponents() {
  using platform::RegisterComponent;
  RegisterStateNames();
  RegisterComponent<GameStateManager>("GameStateManager")
      .Field("initialState", &GameStateManager::initialState)
      .Field("stateConfigs", &GameStateManager::stateConfigs)
      .Order(-900);
}

/*
 * Entering an end state fills in the score, while taps are polled each frame, and both exits hand
 * a start state to EntryReload. Of two requests close together the first one wins, since a pending
 * reload turns the second away.
 */
#include "flow/GameEndController.h"

#include <string>

#include "flow/EntryReload.h"
#include "flow/FlowLookup.h"
#include "flow/StatsController.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "helpers/SceneTools.h"
#include "state/GameStateManager.h"

namespace {
using Tolvane::GameStateManagement::GameState;
using Tolvane::GameStateManagement::GameStateManager;
}  // namespace

void GameEndController::OnGameStateEnter() {
  GameStateManager& manager = FlowLookup::Require(GameStateManager::instance(), "GameStateManager");
  // Another state, a loss for example, leaves the label's text as it was and needs no stats object
  // in the scene.
  if (manager.currentState().Get() != GameState::GAME__END__SUCCESS) return;
  auto* stats = SceneTools::FindWithComponent<StatsController>("StatsController");
  const int money = FlowLookup::Require(stats, "scene object \"StatsController\"").Money();
  FlowLookup::Require(scoreLabel.get(), "scoreLabel on \"" + gameObject().name() + "\"").text =
      "+$" + std::to_string(money);
}

void GameEndController::Restart() {
  EntryReload::Request(GameState::GAME__WAITING);
}

void GameEndController::ToMainMenu() {
  EntryReload::Request(GameState::MAIN_MENU);
}

void GameEndController::OnFrame() {
  auto* target = Tolvane::Helpers::LumoFullscreenInputTarget::instance();
  if (target && target->GetMouseButtonDown(0)) Restart();
}

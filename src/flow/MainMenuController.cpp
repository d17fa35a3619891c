#include "flow/MainMenuController.h"

#include "flow/EntryReload.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "gui/LumoFullscreenMask.h"
#include "helpers/Require.h"
#include "state/GameStateManager.h"

namespace {
using Tolvane::GUI::LumoFullscreenMask;
}  // namespace

void MainMenuController::OnEnable() {
  LumoFullscreenMask::Apply([](LumoFullscreenMask& mask) { mask.FadeOut(); }, "FullscreenMaskRoot");
}

void MainMenuController::OnFrame() {
  auto* target = Tolvane::Helpers::LumoFullscreenInputTarget::instance();
  if (!target || !target->isDown || !target->isJustDown) return;
  auto& manager = Lookup::Require(Tolvane::GameStateManagement::GameStateManager::instance(),
                                  "GameStateManager");
  // While the title hides (a switch under way, the level select's say) a tap can change
  // nothing: covering the screen then would leave the next screen behind an opaque mask.
  if (manager.isActionRunning()) return;
  LumoFullscreenMask::Apply(
      [](LumoFullscreenMask& mask) { mask.FadeIn(EntryReload::kMaskFadeSeconds); },
      "FullscreenMaskRoot");
  // The same tap may already have asked for a switch (the gameplay controller starts the race
  // on it); a second request queued behind it would leave and enter the states once more.
  if (!manager.actionQueue().empty()) return;
  manager.SwitchToState(nextState);
}

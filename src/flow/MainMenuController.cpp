#include "flow/MainMenuController.h"

#include "flow/EntryReload.h"
#include "flow/FlowLookup.h"
#include "gui/LumoFullscreenInputTarget.h"
#include "gui/LumoFullscreenMask.h"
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
  LumoFullscreenMask::Apply(
      [](LumoFullscreenMask& mask) { mask.FadeIn(EntryReload::kMaskFadeSeconds); },
      "FullscreenMaskRoot");
  auto& manager = FlowLookup::Require(Tolvane::GameStateManagement::GameStateManager::instance(),
                                      "GameStateManager");
  // The same tap may already have asked for a switch (the gameplay controller starts the race
  // on it); a second request queued behind it would leave and enter the states once more.
  if (!manager.actionQueue().empty()) return;
  manager.SwitchToState(nextState);
}

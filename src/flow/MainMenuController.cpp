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
  FlowLookup::Require(Tolvane::GameStateManagement::GameStateManager::instance(),
                      "GameStateManager")
      .SwitchToState(nextState);
}

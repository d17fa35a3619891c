#include "flow/EntryReload.h"

#include <memory>

#include "gui/LumoFullscreenMask.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "state/GameStateManager.h"

namespace {

using Tolvane::GameStateManagement::GameState;
using Tolvane::GameStateManagement::GameStateManager;

// Weak, so that an engine going away (and its tweens and loads with it) ends the pending
// reload instead of leaving it pending for the next engine.
std::weak_ptr<platform::Tween> delayedCall;
std::weak_ptr<platform::SceneLoad> sceneLoad;

}  // namespace

namespace EntryReload {

bool IsPending() {
  const auto call = delayedCall.lock();
  if (call && call->IsActive()) return true;
  const auto load = sceneLoad.lock();
  return load && !load->done;
}

bool Request(GameState preset) {
  if (IsPending()) return false;
  Tolvane::GUI::LumoFullscreenMask::Apply(
      [](Tolvane::GUI::LumoFullscreenMask& mask) { mask.FadeIn(kMaskFadeSeconds); },
      "FullscreenMaskRoot");
  // Not tied to the screen's object: the screen may be hidden before the call fires.
  platform::TweenPtr call = platform::Tweens::Sequence();
  call->AppendInterval(kDelaySeconds).AppendCallback([preset] {
    GameStateManager::forceNextInitialState = preset;
    sceneLoad = platform::Engine::Get().scenes().LoadScene("Entry");
  });
  delayedCall = call;
  return true;
}

}  // namespace EntryReload

#include "flow/EntryReload.h"

#include <memory>

#include "gui/LumoFullscreenMask.h"
#include "persistence/Persist.h"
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
  // On the player's clock, not the game's: a reload asked for from the pause menu covers the
  // frozen race and goes ahead.
  Tolvane::GUI::LumoFullscreenMask::Apply(
      [](Tolvane::GUI::LumoFullscreenMask& mask) { mask.FadeIn(kMaskFadeSeconds)->SetUnscaled(); },
      "FullscreenMaskRoot");
  // Not tied to the screen's object: the screen may be hidden before the call fires.
  platform::TweenPtr call = platform::Tweens::Sequence();
  call->SetUnscaled();
  call->AppendInterval(kDelaySeconds).AppendCallback([preset] {
    // The scene being left opened its level when it started; one that was never won or
    // lost (an end screen reached without a race, a restart from the pause menu, a level
    // button) ends as an exit, or the reloaded scene could not open its own.
    using Tolvane::Persistence::Persist;
    if (Persist::IsPlayingLevel()) Persist::ExitLevel(nullptr);
    GameStateManager::forceNextInitialState = preset;
    sceneLoad = platform::Engine::Get().scenes().LoadScene("Entry");
  });
  delayedCall = call;
  return true;
}

}  // namespace EntryReload

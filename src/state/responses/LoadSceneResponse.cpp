/*
 * Loads and unloads a named scene as the watcher enters and leaves its states. Loading runs as a
 * routine that polls at the end of each frame; unloading is a single call.
 */
#include "state/responses/LoadSceneResponse.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "state/GameStateChangeWatcher.h"

namespace Tolvane::GameStateManagement::Responses {
namespace {

// The name is taken by value because the routine outlives the call that starts it.
platform::Routine LoadScene(std::string name, platform::LoadMode mode, bool setActive) {
  platform::SceneManager& scenes = platform::Engine::Get().scenes();
  const std::shared_ptr<platform::SceneLoad> load = scenes.LoadScene(name, mode);
  for (;;) {
    co_await platform::WaitForEndOfFrame{};
    // Tested before load->done, so a load that succeeded ends here and the warning below is left
    // for one that finished without a loaded scene.
    if (platform::Scene* scene = scenes.GetSceneByName(name); scene && scene->isLoaded()) {
      if (setActive) scenes.SetActiveScene(*scene);
      co_return;
    }
    // A load that failed has been logged by the engine; waiting on would never end.
    if (load->done) {
      platform::Log::Warning("scene \"" + name + "\" did not load; it is not made active");
      co_return;
    }
  }
}

}  // namespace

void LoadSceneResponse::OnStart() {
  if (GameStateChangeWatcher::RequireOn(gameObject()).inThisState)
    LoadSceneIfUnloaded();
  else
    UnloadSceneIfLoaded();
}

bool LoadSceneResponse::IsSceneLoaded(const std::string& name) {
  const platform::SceneManager& scenes = platform::Engine::Get().scenes();
  for (size_t i = 0; i < scenes.sceneCount(); ++i)
    if (scenes.GetSceneAt(i).name() == name) return true;
  return false;
}

void LoadSceneResponse::LoadSceneIfUnloaded() {
  // A scene already present is left as it is, so setSceneAsActive has no effect on it.
  if (IsSceneLoaded(sceneName)) return;
  platform::Engine::Get().routines().Start(*this,
                                           LoadScene(sceneName, loadSceneMode, setSceneAsActive));
}

void LoadSceneResponse::UnloadSceneIfLoaded() {
  if (IsSceneLoaded(sceneName)) platform::Engine::Get().scenes().UnloadScene(sceneName);
}

}  // namespace Tolvane::GameStateManagement::Responses

#include "state/responses/LoadSceneResponse.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "state/GameStateChangeWatcher.h"

namespace Tolvane::GameStateManagement::Responses {
namespace {

platform::Routine LoadScene(std::string name, platform::LoadMode mode, bool setActive) {
  platform::Engine& engine = platform::Engine::Get();
  const std::shared_ptr<platform::SceneLoad> load = engine.scenes().LoadScene(name, mode);
  for (;;) {
    co_await platform::WaitForEndOfFrame{};
    if (platform::Scene* scene = engine.scenes().GetSceneByName(name); scene && scene->isLoaded()) {
      if (setActive) engine.scenes().SetActiveScene(*scene);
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
  const platform::Engine& engine = platform::Engine::Get();
  for (size_t i = 0; i < engine.scenes().sceneCount(); ++i)
    if (engine.scenes().GetSceneAt(i).name() == name) return true;
  return false;
}

void LoadSceneResponse::LoadSceneIfUnloaded() {
  if (IsSceneLoaded(sceneName)) return;
  platform::Engine::Get().routines().Start(*this,
                                           LoadScene(sceneName, loadSceneMode, setSceneAsActive));
}

void LoadSceneResponse::UnloadSceneIfLoaded() {
  if (IsSceneLoaded(sceneName)) platform::Engine::Get().scenes().UnloadScene(sceneName);
}

}  // namespace Tolvane::GameStateManagement::Responses

#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"
#include "state/IGameStateChangeResponse.h"

namespace Tolvane::GameStateManagement::Responses {

// Keeps a scene loaded while its watcher is in: loads it on enter (if not loaded), unloads
// it on exit (if loaded); with setSceneAsActive, makes it the active scene once it reports
// loaded, at the end of a frame.
class LoadSceneResponse : public platform::Component, public IGameStateChangeResponse {
 public:
  void OnStart() override;
  void OnGameStateEnter() override { LoadSceneIfUnloaded(); }
  void OnGameStateExitStart() override {}
  void OnGameStateExit() override { UnloadSceneIfLoaded(); }

  void LoadSceneIfUnloaded();
  // Starts the unload and returns; nothing waits for it.
  void UnloadSceneIfLoaded();
  // Whether a loaded scene has exactly this name.
  static bool IsSceneLoaded(const std::string& name);

  std::string sceneName;
  platform::LoadMode loadSceneMode = platform::LoadMode::Additive;
  bool setSceneAsActive = false;
};

}  // namespace Tolvane::GameStateManagement::Responses

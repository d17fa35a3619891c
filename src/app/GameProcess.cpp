/*
 * Claims the player's data folder for one run and gives it back. StartGameProcess locks the
 * folder, opens the preference store and points the analytics outbox there, then registers the
 * component types and passes on the command line's level and start state. EndGameProcess lets go
 * of the folder again.
 */
#include "app/GameProcess.h"

#include <memory>

#include "app/GameRegistration.h"
#include "app/LevelPath.h"
#include "flow/GamePlayController.h"
#include "platform/analytics/EventClient.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/Prefs.h"
#include "settings/SettingsFile.h"
#include "state/GameStateManager.h"

std::filesystem::path GameDataDir(const CommandLine& cl) {
  return cl.dataDir.empty() ? platform::DefaultDataDir() : std::filesystem::path(cl.dataDir);
}

namespace {

// Holds the lock between StartGameProcess and EndGameProcess, which share no object.
std::unique_ptr<platform::DataFolderLock>& FolderLock() {
  static std::unique_ptr<platform::DataFolderLock> lock;
  return lock;
}

}  // namespace

std::filesystem::path GameSettingsDir(const CommandLine& cl) {
  if (!cl.dataDir.empty()) return cl.dataDir;
  return SettingsFile::MoveFromDataFolder(platform::DefaultDataDir(), platform::DefaultConfigDir());
}

void StartGameProcess(const CommandLine& cl) {
  const std::filesystem::path dataDir = GameDataDir(cl);
  // Before the store opens: a second game must not touch the first one's progress.
  FolderLock() = std::make_unique<platform::DataFolderLock>(dataDir);
  platform::Prefs::Open(dataDir);
  // What the analytics services would have been sent goes to the outbox in the same folder.
  platform::EventClient::Shared().SetDataFolder(dataDir);
  RegisterGameComponents();
  const std::string contentDir =
      cl.contentDir.empty() ? HeadlessEngineOptions(cl).contentDir : cl.contentDir;
  // Assigned on every start, so a run without a level override clears the template.
  GamePlayController::developmentLevelTemplate =
      cl.levelOverride.empty() ? "" : LevelContentPath(cl.levelOverride, contentDir);
  if (cl.startState)
    Tolvane::GameStateManagement::GameStateManager::forceNextInitialState = *cl.startState;
}

// Flushing comes first and unlocking last, so the outbox and the store are finished with before
// another process can take the folder.
void EndGameProcess() {
  platform::EventClient::Shared().FlushAtExit();
  platform::Prefs::Close();
  FolderLock().reset();
}

#pragma once

#include <cstdint>
#include <string>

#include "messaging/MediatorKinetra.h"
#include "publisher/QuorixMessages.h"

namespace Publisher::Quorix {

// Turns the Quorix records into events of the hub's second analytics service. It subscribes
// in its start-up step; Tutorial records have no subscription (LogTutorial is called
// directly). A record that arrives before the hub has initialised is dropped with a warning.
class QuorixAdapter : public Tolvane::MediatorKinetra {
 public:
  void OnStart() override;

  void LogLevelStart(const std::string& levelId);
  void LogTutorial(float time, const std::string& step);
  void LogLevelFinished(const std::string& levelId, const std::string& result, int32_t time,
                        int32_t softC, int32_t fpsAvg, int32_t fpsPerc1, int32_t fpsPerc5);
  void LogUnlock(const std::string& contentId, const std::string& condition, int32_t softC);
  void LogConsumable(const std::string& consumableId, int32_t softC);
  void LogAdShown(const std::string& adType, const std::string& placement,
                  const std::string& condition, const std::string& reward);
  void LogAdWatched(const std::string& adType, const std::string& placement,
                    const std::string& condition, const std::string& reward, int32_t softC);

 private:
  void OnAdShown(const Messages::AdShown& m);
  void OnAdWatched(const Messages::AdWatched& m);
  void OnConsumable(const Messages::Consumable& m);
  void OnLevelFinished(const Messages::LevelFinished& m);
  void OnLevelStart(const Messages::LevelStart& m);
  void OnUnlock(const Messages::Unlock& m);
};

}  // namespace Publisher::Quorix

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/EventParams.h"

namespace Publisher {

// The second analytics service. Nothing in the game makes it ready, so actions handed to
// LogWhenReady wait in `queue`; events are only written to the log by name.
class FirebaseFacade {
 public:
  explicit FirebaseFacade(std::string userId);

  // Queues `action` while not ready; once ready, runs the queued actions in order, empties
  // the queue and then runs `action`.
  void LogWhenReady(std::function<void()> action);
  // Writes `name` alone to the log; the parameters are not sent anywhere.
  void LogFromDict(const std::string& name, const platform::EventParams& dict);

  std::string userId;
  bool inited = false;
  std::vector<std::function<void()>> queue;
};

}  // namespace Publisher

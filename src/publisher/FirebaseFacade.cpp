#include "publisher/FirebaseFacade.h"

#include <utility>

#include "platform/core/Log.h"

namespace Publisher {

FirebaseFacade::FirebaseFacade(std::string userId_) : userId(std::move(userId_)) {}

void FirebaseFacade::LogWhenReady(std::function<void()> action) {
  if (!inited) {
    queue.push_back(std::move(action));
    return;
  }
  // Swapped out first: an action may queue further ones while the old queue runs.
  std::vector<std::function<void()>> waiting;
  waiting.swap(queue);
  for (auto& queued : waiting)
    if (queued) queued();
  if (action) action();
}

void FirebaseFacade::LogFromDict(const std::string& name, const platform::EventParams&) {
  platform::Log::Info(name);
}

}  // namespace Publisher

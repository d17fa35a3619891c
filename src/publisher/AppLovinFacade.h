#pragma once

#include <string>
#include <utility>

namespace Publisher {

// The advertising service. It takes its SDK key and keeps nothing of it (keys are never
// stored or logged); nothing in the game makes it ready.
class AppLovinFacade {
 public:
  AppLovinFacade(std::string userId_, const std::string& /*sdkKey*/) : userId(std::move(userId_)) {}

  bool Ready() const { return ready; }

  std::string userId;
  bool ready = false;
};

}  // namespace Publisher

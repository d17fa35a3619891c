#pragma once

#include <string>

namespace Publisher {

// The game-analytics service: takes the user id and keeps nothing, so `userId` stays empty.
class GameAnalyticsFacade {
 public:
  explicit GameAnalyticsFacade(const std::string& /*userId*/) {}

  std::string userId;
};

}  // namespace Publisher

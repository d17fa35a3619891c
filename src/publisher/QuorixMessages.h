#pragma once

#include <cstdint>
#include <string>

#include "messaging/Message.h"

// The records of the Quorix publisher; QuorixAdapter turns each into one analytics event
// (Tutorial only by a direct call of LogTutorial).
namespace Publisher::Quorix::Messages {

struct LevelStart : Tolvane::Message {
  std::string levelId;
};

struct Tutorial : Tolvane::Message {
  float time = 0;
  std::string step;
};

struct LevelFinished : Tolvane::Message {
  std::string levelId;
  std::string result;
  int32_t time = 0;
  int32_t softCurrency = 0;
  int32_t fpsAvg = 0;
  int32_t fpsPerc1 = 0;
  int32_t fpsPerc5 = 0;
};

struct Unlock : Tolvane::Message {
  std::string contentId;
  std::string condition;
  int32_t soft_c = 0;
};

struct Consumable : Tolvane::Message {
  std::string consumableId;
  int32_t soft_c = 0;
};

struct AdShown : Tolvane::Message {
  std::string adType;
  std::string placement;
  std::string condition;
  std::string reward;
};

struct AdWatched : Tolvane::Message {
  std::string adType;
  std::string placement;
  std::string condition;
  std::string reward;
  int32_t soft_c = 0;
};

}  // namespace Publisher::Quorix::Messages

#pragma once

#include <string>
#include <variant>

namespace Tolvane::Persistence {

// How a level value is combined with what the store already holds for it.
enum class LevelValueSetType { OVERWRITE = 0, INCREMENT = 1, DECREMENT = 2 };

// The boxed value of a LevelValue; std::monostate is the null value, which writes nothing.
using LevelValueBox = std::variant<std::monostate, int, float, std::string>;

// One value the game wants stored for the level that is ending, and how to store it.
class LevelValue {
 public:
  LevelValue(float value, LevelValueSetType setType);
  LevelValue(int value, LevelValueSetType setType);
  // Strings can only replace what is stored: any other set type throws std::invalid_argument
  // ("String LeveLValue supports only LevelValueSetType.OVERWRITE").
  LevelValue(std::string value, LevelValueSetType setType);
  // The same for C strings; a null pointer gives the null value (still OVERWRITE only).
  LevelValue(const char* value, LevelValueSetType setType);

  LevelValueSetType setType;
  LevelValueBox value;
};

}  // namespace Tolvane::Persistence

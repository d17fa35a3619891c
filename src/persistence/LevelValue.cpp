/*
 * Builds level values from numbers or strings, rejecting a string paired with any set type but
 * OVERWRITE.
 */
#include "persistence/LevelValue.h"

#include <stdexcept>
#include <utility>

namespace Tolvane::Persistence {
namespace {

void RequireOverwrite(LevelValueSetType setType) {
  if (setType != LevelValueSetType::OVERWRITE)
    throw std::invalid_argument("String LeveLValue supports only LevelValueSetType.OVERWRITE");
}

}  // namespace

LevelValue::LevelValue(float value, LevelValueSetType setType) : setType(setType), value(value) {}

LevelValue::LevelValue(int value, LevelValueSetType setType) : setType(setType), value(value) {}

// The comma expression runs the check while the first member is initialised, so a bad set type
// throws before the text is stored.
LevelValue::LevelValue(std::string value, LevelValueSetType setType)
    : setType((RequireOverwrite(setType), setType)), value(std::move(value)) {}

LevelValue::LevelValue(const char* value, LevelValueSetType setType)
    : setType((RequireOverwrite(setType), setType)) {
  // A null pointer leaves the variant at its first alternative, std::monostate.
  if (value) this->value = std::string(value);
}

}  // namespace Tolvane::Persistence

#pragma once

#include <vector>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "race/Level.h"

// The level templates in play order (an asset).
struct LevelCollection {
  std::vector<platform::Asset<platform::GameObject>> levels;

  int Length() const { return static_cast<int>(levels.size()); }
  const platform::Asset<platform::GameObject>& operator[](int index) const {
    return levels.at(static_cast<size_t>(index));
  }
};

// A marker of level content; it carries nothing.
class LevelManager : public platform::Component {};

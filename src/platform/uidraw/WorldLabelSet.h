#pragma once

#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Object.h"

namespace platform {

class WorldLabel;

// The enabled world labels of an engine, kept so the drawer finds them without walking the
// scene every frame. It has no frame step of its own.
class WorldLabelSet : public EngineService {
 public:
  static WorldLabelSet& Of(Engine& engine);

  void Add(WorldLabel& label);
  void Remove(const WorldLabel& label);
  // The live ones, in the order they were enabled; destroyed ones drop out here.
  const std::vector<Ref<WorldLabel>>& labels();

 private:
  std::vector<Ref<WorldLabel>> labels_;
};

}  // namespace platform

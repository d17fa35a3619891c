#pragma once

#include <string>

#include "platform/content/ObjectTemplate.h"

namespace Tolvane {

// One named effect the designer hands to EasyEffects: a template whose root object carries
// the particle system to play, and the name the game plays it by (compared exactly).
class ParticleSystemDefinition {
 public:
  platform::ObjectTemplate particleSystem;
  std::string name;
};

}  // namespace Tolvane

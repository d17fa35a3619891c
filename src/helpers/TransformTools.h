#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace Tolvane::Helpers {

class TransformTools {
 public:
  // Moves `source` from where it stands now to a target that may move while it travels:
  // on every step the object lies at start + (target - start) * progress, with the target
  // asked from `posGetter` each time and the progress tweened from 0 to 1 over `duration`
  // seconds with the default ease. It therefore ends on the target, wherever that has gone.
  // The tween dies with `source`'s object; killing it leaves the object where it is.
  static platform::TweenPtr MoveToDynamic(platform::Transform& source,
                                          std::function<glm::vec3()> posGetter, float duration);
};

}  // namespace Tolvane::Helpers

/*
 * Runs one tween over a progress number and derives the object's position from it in the setter.
 */
#include "helpers/TransformTools.h"

#include <memory>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/tween/Tweens.h"

namespace Tolvane::Helpers {

platform::TweenPtr TransformTools::MoveToDynamic(platform::Transform& source,
                                                 std::function<glm::vec3()> posGetter,
                                                 float duration) {
  if (!posGetter) throw std::invalid_argument("posGetter");
  const glm::vec3 start = source.position();
  platform::Ref<platform::GameObject> object(source.gameObject());
  // Shared by the getter and setter closures, which outlive this call.
  auto progress = std::make_shared<float>(0.0f);
  platform::TweenPtr tween = platform::Tweens::To(
      [progress] { return *progress; },
      [progress, object, start, posGetter = std::move(posGetter)](float p) {
        *progress = p;
        const glm::vec3 target = posGetter();
        // From 0 towards 10, progress 0.5 gives 5; if the target has moved to 20 by progress 0.6,
        // the object goes to 12. The clamp stops an overshooting ease from carrying it past the
        // target.
        object->transform().SetPosition(start + (target - start) * platform::Clamp01(p));
      },
      1.0f, duration);
  // The setter dereferences object without a check, so it relies on this binding to end the tween
  // with the object.
  tween->SetTarget(source.gameObject());
  return tween;
}

}  // namespace Tolvane::Helpers

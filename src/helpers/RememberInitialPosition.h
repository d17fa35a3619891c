#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace platform {
class Transform;
}

namespace Tolvane::Helpers {

// Remembers where its object stood when the component was created, to put it back later.
class RememberInitialPosition : public platform::Component {
 public:
  void OnCreate() override;

  // Back to the remembered world position.
  void ResetPosition();
  // Back to the remembered position relative to the parent.
  void ResetLocalPosition();

  const glm::vec3& initialLocalPosition() const { return _initialLocalPosition; }
  const glm::vec3& initialPosition() const { return _initialPosition; }

 private:
  glm::vec3 _initialLocalPosition{0};
  glm::vec3 _initialPosition{0};
};

struct RememberInitialPositionExtensions {
  RememberInitialPositionExtensions() = delete;

  // The remembered start of t's object; throws when the object has no RememberInitialPosition.
  static glm::vec3 GetInitialPos(const platform::Transform& t);
  static glm::vec3 GetInitialLocalPos(const platform::Transform& t);
};

}  // namespace Tolvane::Helpers

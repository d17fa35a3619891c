/*
 * Records an object's world and local position in OnCreate and writes either one back on request.
 * The extension functions read the same record starting from a bare Transform, and a missing
 * component becomes an exception that names the object.
 */
#include "helpers/RememberInitialPosition.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Tolvane::Helpers {

void RememberInitialPosition::OnCreate() {
  _initialLocalPosition = transform().localPosition();
  _initialPosition = transform().position();
}

void RememberInitialPosition::ResetPosition() {
  // The stored world point does not follow the parent: once the parent has moved, this and
  // ResetLocalPosition put the object in different places.
  transform().SetPosition(_initialPosition);
}

void RememberInitialPosition::ResetLocalPosition() {
  transform().SetLocalPosition(_initialLocalPosition);
}

namespace {

const RememberInitialPosition& Find(const platform::Transform& t) {
  const auto* remembered = t.gameObject().GetComponent<RememberInitialPosition>();
  if (!remembered)
    throw std::logic_error("missing component RememberInitialPosition on object \"" +
                           t.gameObject().name() + "\"");
  return *remembered;
}

}  // namespace

glm::vec3 RememberInitialPositionExtensions::GetInitialPos(const platform::Transform& t) {
  return Find(t).initialPosition();
}

glm::vec3 RememberInitialPositionExtensions::GetInitialLocalPos(const platform::Transform& t) {
  return Find(t).initialLocalPosition();
}

}  // namespace Tolvane::Helpers

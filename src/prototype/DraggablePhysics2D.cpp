#include "prototype/DraggablePhysics2D.h"

#include <stdexcept>

#include "gui/RequireComponent.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/SpringJoint2D.h"

namespace Tolvane::Helpers {

void DraggablePhysics2D::OnCreate() {
  auto& joint = GUI::RequireComponent<platform::SpringJoint2D>(*this, "SpringJoint2D");
  spring = &joint;
  joint.connectedAnchor = glm::vec2(transform().position());
}

platform::SpringJoint2D& DraggablePhysics2D::Spring() const {
  if (platform::SpringJoint2D* joint = spring.get()) return *joint;
  throw std::runtime_error("missing component \"SpringJoint2D\" on scene object \"" +
                           gameObject().name() + "\"");
}

void DraggablePhysics2D::OnPointerDown(const platform::PointerEvent2D& pointer) {
  platform::SpringJoint2D& joint = Spring();
  // From the press point, not from wherever the last drag ended: a press held still must not
  // fling the body back there.
  joint.connectedAnchor = pointer.worldPosition;
  joint.SetEnabled(true);
}

void DraggablePhysics2D::OnPointerDrag(const platform::PointerEvent2D& pointer) {
  platform::SpringJoint2D& joint = Spring();
  if (joint.enabled()) joint.connectedAnchor = pointer.worldPosition;
}

void DraggablePhysics2D::OnPointerUp(const platform::PointerEvent2D&) {
  Spring().SetEnabled(false);
}

}  // namespace Tolvane::Helpers

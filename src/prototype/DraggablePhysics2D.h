#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics2d/PointerHandler2D.h"

namespace platform {
class SpringJoint2D;
}

namespace Tolvane::Helpers {

// Lets the player drag the 2D body on this object with the pointer: pressing its collider
// switches on the object's spring, whose world end then follows the pointer on the 2D
// plane; letting go switches the spring off.
class DraggablePhysics2D : public platform::Component, public platform::PointerHandler2D {
 public:
  platform::Ref<platform::SpringJoint2D> spring;

  // Takes the object's spring and pins its world end where the object is.
  void OnCreate() override;

  void OnPointerDown(const platform::PointerEvent2D& pointer) override;
  void OnPointerDrag(const platform::PointerEvent2D& pointer) override;
  void OnPointerUp(const platform::PointerEvent2D& pointer) override;

 private:
  platform::SpringJoint2D& Spring() const;
};

}  // namespace Tolvane::Helpers

/*
 * Makes the 2D physics components known to the content system by name, with the fields that
 * content can set and the numeric range of each. The material loader and the body type names are
 * registered along with them. Both colliders get their own fields first and then the shared ones
 * through AddColliderFields.
 */
#include "platform/physics2d/Physics2DRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsMaterial2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"

namespace platform {
namespace {

// As a transform's own bounds: past them the solver loses its precision.
constexpr double kMaxWorldUnits = 1e5;
// Above zero, so that a radius of zero or less lies outside the range.
constexpr double kMinSize = 1e-3;

// Works for any type with offset and material members, which keeps names and ranges the same for
// both colliders. The registration is taken by reference because fields are added to the caller's
// own.
template <class T>
void AddColliderFields(ComponentRegistration<T>& r) {
  r.Field("offset", &T::offset, -kMaxWorldUnits, kMaxWorldUnits).Field("material", &T::material);
}

}  // namespace

void RegisterPhysics2DComponents() {
  RegisterPhysicsMaterial2DLoader();
  RegisterEnum<RigidbodyType2D>({{"Dynamic", static_cast<int>(RigidbodyType2D::Dynamic)},
                                 {"Kinematic", static_cast<int>(RigidbodyType2D::Kinematic)},
                                 {"Static", static_cast<int>(RigidbodyType2D::Static)}});
  // Mass starts above zero because a dynamic body's motion divides by it. gravityScale may be
  // negative, which makes a body rise, while the drags may not, since negative drag would add
  // speed.
  RegisterComponent<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("mass", &Rigidbody2D::mass, 1e-3, 1e5)
      .Field("gravityScale", &Rigidbody2D::gravityScale, -1e3, 1e3)
      .Field("drag", &Rigidbody2D::drag, 0, 1000)
      .Field("angularDrag", &Rigidbody2D::angularDrag, 0, 1000)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation)
      .Field("material", &Rigidbody2D::material);
  // Held in a variable so that AddColliderFields can go on adding to the same registration.
  auto circle = RegisterComponent<CircleCollider2D>("CircleCollider2D")
                    .Field("radius", &CircleCollider2D::radius, kMinSize, kMaxWorldUnits);
  AddColliderFields(circle);
  auto polygon = RegisterComponent<PolygonCollider2D>("PolygonCollider2D")
                     .Field("points", &PolygonCollider2D::points_, -kMaxWorldUnits, kMaxWorldUnits);
  AddColliderFields(polygon);
  // A dampingRatio of 0 lets the spring swing on undamped, and 1 is critical damping, where it
  // settles without overshooting.
  RegisterComponent<SpringJoint2D>("SpringJoint2D")
      .Field("connectedBody", &SpringJoint2D::connectedBody_)
      .Field("anchor", &SpringJoint2D::anchor, -kMaxWorldUnits, kMaxWorldUnits)
      .Field("connectedAnchor", &SpringJoint2D::connectedAnchor, -kMaxWorldUnits, kMaxWorldUnits)
      .Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
      .Field("distance", &SpringJoint2D::distance, 0, kMaxWorldUnits)
      .Field("dampingRatio", &SpringJoint2D::dampingRatio, 0, 1)
      .Field("frequency", &SpringJoint2D::frequency, 0, 1e6);
}

}  // namespace platform

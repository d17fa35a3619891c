#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class PhysicsWorld2D;
class Rigidbody2D;
struct Joint2DSim;

// A spring between the Rigidbody2D on this object and `connectedBody`, or a point fixed in
// the world when there is none. It pulls the two anchors toward `distance` apart, as a
// spring of `frequency` oscillations per second with `dampingRatio` (0 bounces forever, 1
// settles without overshoot); a frequency of 0 makes it a rigid rod. The connected bodies
// do not collide with each other.
//
// Enabling the joint makes it in Box2D (at the next step or query); disabling or
// destroying it, or either body leaving the simulation, removes it at once. Fields may
// change while it runs: distance, frequency and damping take effect at the next step, a new
// anchor or connected body remakes it there.
class SpringJoint2D : public Component {
 public:
  // Null for a world point. A joint given a body that is later destroyed goes with it and
  // stays out until it is given another; it never falls back to a world point.
  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // In this object's own space.
  glm::vec2 anchor{0};
  // In the connected body's object space; a world point when there is no connected body.
  glm::vec2 connectedAnchor{0};
  // The rest distance becomes the distance between the anchors the first time the joint is
  // made; later changes of `distance` hold.
  bool autoConfigureDistance = true;
  float distance = 1.0f;
  float dampingRatio = 0.0f;
  float frequency = 1.0f;

  // Whether the joint is in the simulation now.
  bool isSimulated() const { return sim_ != nullptr; }
  // The anchors' distance now; 0 while the joint is not simulated.
  float currentDistance() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;

  friend void RegisterPhysics2DComponents();  // content sets the body as "connectedBody"

  Ref<Rigidbody2D> connectedBody_;
  // Given a body (by SetConnectedBody, or by content before the joint was enabled).
  bool wantsConnectedBody_ = false;
  PhysicsWorld2D* world_ = nullptr;
  Joint2DSim* sim_ = nullptr;  // set by the world while simulated
  bool distanceConfigured_ = false;
  // The last failure to make the joint was reported; quiet until it is enabled again.
  bool reportedUnmakeable_ = false;
};

}  // namespace platform

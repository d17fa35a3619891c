#pragma once

// How the 3D transforms map onto the 2D world in the xy plane: the angle about z, and
// placements built from local values. Used by the world's bridge to Box2D.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics2d/Shape2D.h"

namespace platform {

class Transform;

// The angle about z of a rotation: where it turns the x axis in the xy plane.
float AngleOf(const glm::quat& q);

// Whether a rotation turns about z alone (no tilt out of the xy plane).
bool IsAboutZ(const glm::quat& q);

Placement2D ScaleOnly(const glm::vec3& scale);

// An object's local position, rotation about z and scale as a placement in its parent.
Placement2D LocalPlacement(const Transform& t);

}  // namespace platform

/*
 * Declares the content names, editable fields and limits of the five prototype components. State
 * that a component works out for itself, such as the mover's centre and current angle, is not
 * listed.
 */
#include "prototype/PrototypeRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "prototype/BlobFocus.h"
#include "prototype/BlobGenerator.h"
#include "prototype/CircleMover.h"
#include "prototype/DisplayPolygonCollider2D.h"
#include "prototype/DraggablePhysics2D.h"

void RegisterPrototypeComponents() {
  using Tolvane::Helpers::DraggablePhysics2D;
  // The body and joint lists are fields together with `generated`, so a built blob can be loaded
  // with its parts and OnStart will not rebuild it. The lower limit of 3 for quality matches the
  // check in Generate, which still guards values set from code. Body radii must stay above zero,
  // while the two blob radii may be 0.
  platform::RegisterComponent<BlobGenerator>("BlobGenerator")
      .Field("center", &BlobGenerator::center)
      .Field("points", &BlobGenerator::points)
      .Field("radialJoints", &BlobGenerator::radialJoints)
      .Field("outerRadialJoints", &BlobGenerator::outerRadialJoints)
      .Field("hoopJoints", &BlobGenerator::hoopJoints)
      .Field("generated", &BlobGenerator::generated)
      .Field("shrinked", &BlobGenerator::shrinked)
      .Field("quality", &BlobGenerator::quality, 3, 1000)
      .Field("blobRadiusSmall", &BlobGenerator::blobRadiusSmall, 0, 1e4)
      .Field("blobRadiusBig", &BlobGenerator::blobRadiusBig, 0, 1e4)
      .Field("pointRadius", &BlobGenerator::pointRadius, 1e-3, 1e4)
      .Field("centerRadius", &BlobGenerator::centerRadius, 1e-3, 1e4)
      .Field("centerDampingRatio", &BlobGenerator::centerDampingRatio, 0, 1)
      .Field("centerFrequency", &BlobGenerator::centerFrequency, 0, 1e6)
      .Field("pointDampingRatio", &BlobGenerator::pointDampingRatio, 0, 1)
      .Field("pointFrequency", &BlobGenerator::pointFrequency, 0, 1e6)
      .Field("material", &BlobGenerator::material);
  // The negative order makes the focus move before components of a higher order, so a follower
  // that runs later in the frame reads the new position.
  platform::RegisterComponent<BlobFocus>("BlobFocus")
      .Field("blob", &BlobFocus::blob)
      .Order(BlobFocus::kExecutionOrder);
  // oldPoints is what the mesh was last built from: the component's own state.
  platform::RegisterComponent<DisplayPolygonCollider2D>("DisplayPolygonCollider2D")
      .Field("material", &DisplayPolygonCollider2D::material);
  // OnCreate replaces this reference with the spring found on the component's own object.
  platform::RegisterComponent<DraggablePhysics2D>("DraggablePhysics2D")
      .Field("spring", &DraggablePhysics2D::spring);
  // A negative speed runs clockwise. The phase may span ten full turns either way, and whole turns
  // make no difference: 3600 starts where 0 does.
  platform::RegisterComponent<CircleMover>("CircleMover")
      .Field("radius", &CircleMover::radius, 0, 1e5)
      .Field("speed", &CircleMover::speed, -1e5, 1e5)
      .Field("phase", &CircleMover::phase, -3600, 3600);
}

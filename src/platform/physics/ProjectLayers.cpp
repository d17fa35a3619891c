/*
 * Pairs eight layer constants with their names through Layers::Define; the numbers come from the
 * constants, so only the names are spelled out here.
 */
#include "platform/physics/ProjectLayers.h"

#include "platform/core/Layers.h"

namespace platform {

void DefineProjectLayers() {
  Layers::Define(kLayerDefault, "Default");
  Layers::Define(kLayerTrack, "Track");
  Layers::Define(kLayerCar, "Car");
  Layers::Define(kLayerSafeObstacle, "SafeObstacle");
  Layers::Define(kLayerObstacleBroken, "ObstacleBroken");
  Layers::Define(kLayerGround, "Ground");
  Layers::Define(kLayerObstacle, "Obstacle");
  Layers::Define(kLayerPickup, "Pickup");
}

}  // namespace platform

/*
 * Enters each project layer's index and name in the layer table; a new constant in the header
 * needs its own Define line here to get a name.
 */
#include "race/ProjectLayers.h"

#include "platform/core/Layers.h"

void DefineProjectLayers() {
  platform::Layers::Define(kLayerDefault, "Default");
  platform::Layers::Define(kLayerTrack, "Track");
  platform::Layers::Define(kLayerCar, "Car");
  platform::Layers::Define(kLayerSafeObstacle, "SafeObstacle");
  platform::Layers::Define(kLayerObstacleBroken, "ObstacleBroken");
  platform::Layers::Define(kLayerGround, "Ground");
  platform::Layers::Define(kLayerObstacle, "Obstacle");
  platform::Layers::Define(kLayerPickup, "Pickup");
}

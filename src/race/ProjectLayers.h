#pragma once

// The game's physics layers by index. Slots 1 to 7 stay free for the engine.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerTrack = 8;
inline constexpr int kLayerCar = 9;
inline constexpr int kLayerSafeObstacle = 10;
inline constexpr int kLayerObstacleBroken = 11;
inline constexpr int kLayerGround = 12;
inline constexpr int kLayerObstacle = 13;
inline constexpr int kLayerPickup = 14;

// Names the project's layers in the process-wide layer table. Every pair of layers
// collides; the game compares the names, never the numbers.
void DefineProjectLayers();

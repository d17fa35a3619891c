#pragma once

#include <memory>

class bt32BitAxisSweep3;
class btBroadphaseInterface;
class btCollisionWorld;
class btDispatcher;
class btHashedOverlappingPairCache;

namespace platform {

// The physics world's broadphase: Bullet's sweep and prune over a box around the origin.
// In a crowd everything moves every step; sweep and prune keeps each axis sorted by
// insertion and makes or drops a pair only where two bounds begin or stop overlapping, where
// a bounding-volume tree re-collides every moved object and looks up every pair it still
// overlaps in the pair hash. An object beyond the box is held at its edge on that axis: it
// still meets what it touches there, through the narrowphase, only among more candidates.
//
// Bullet's sweep and prune has room for a fixed number of objects: past it, every object
// moves to one with twice the room, in the world's order, and its pairs are made again (their
// manifolds start empty). Reserving room while a level loads keeps that out of the race.
class SweepBroadphase {
 public:
  SweepBroadphase(float halfExtent, int capacity, btDispatcher& dispatcher);
  ~SweepBroadphase();
  SweepBroadphase(const SweepBroadphase&) = delete;
  SweepBroadphase& operator=(const SweepBroadphase&) = delete;

  btBroadphaseInterface& broadphase();
  btHashedOverlappingPairCache& pairs() { return *pairs_; }
  int capacity() const { return capacity_; }

  // Room for `objects` collision objects in the world and `pairs` overlapping pairs, so
  // that objects coming and going up to those counts allocate nothing.
  void Reserve(btCollisionWorld& world, int objects, int pairs);
  // Before one more object enters the world.
  void MakeRoomForOne(btCollisionWorld& world);

 private:
  void Rebuild(btCollisionWorld& world, int capacity);

  float halfExtent_;
  int capacity_;
  int reservedPairs_ = 0;
  btDispatcher* dispatcher_;
  // Kept apart from the sweep, so that a bigger one takes the same cache (and its filter).
  std::unique_ptr<btHashedOverlappingPairCache> pairs_;
  std::unique_ptr<bt32BitAxisSweep3> sweep_;
};

}  // namespace platform

#pragma once

// Only in a build against Bullet with its task scheduler (PELOTON_BULLET_MT, docs/physics.md).
#if PELOTON_BULLET_MT

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcherMt.h>

namespace platform {

// Bullet's multithreaded narrowphase, made to give the same world whatever the number of
// threads and however the pairs fall to them.
//
// Bullet's own appends each thread's new manifolds to the world's list thread by thread and
// removes the released ones in the same order, so the list (which the solver walks, and whose
// order decides how it rounds) changes from run to run; and it calls the manifold started and
// ended hooks from every thread at once. Here the new and released manifolds are put in the
// order of their bodies' broadphase ids before they join or leave the list, and the hooks'
// calls are recorded per thread and made afterwards, on the stepping thread, in that order.
// All manifolds of one pair of bodies come from one pair in the broadphase and so from one
// thread, in an order of their own that no scheduling changes.
//
// The hooks are the process's: worlds with this dispatcher step on one thread at a time.
class ThreadedDispatcher : public btCollisionDispatcherMt {
 public:
  explicit ThreadedDispatcher(btCollisionConfiguration* config);

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  // A manifold in the order the step gives it: its bodies' broadphase ids, then where it
  // came in its thread's list.
  struct Ordered {
    uint64_t bodies;
    uint64_t arrival;
    btPersistentManifold* manifold;
    bool started;  // for a hook's call: started (else ended)
  };

  static void RecordStarted(btPersistentManifold* const& manifold);
  static void RecordEnded(btPersistentManifold* const& manifold);
  static uint64_t BodiesOf(const btPersistentManifold* manifold);
  void Gather(btAlignedObjectArray<btAlignedObjectArray<btPersistentManifold*>>& lists);

  std::vector<std::vector<Ordered>> calls_;  // the hooks' calls, by thread
  std::vector<Ordered> ordered_;
};

}  // namespace platform

#endif

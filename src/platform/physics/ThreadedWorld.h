#pragma once

// Only in a build against Bullet with its task scheduler (PELOTON_BULLET_MT, docs/physics.md).
#if PELOTON_BULLET_MT

#include <memory>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolverMt.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorldMt.h>

namespace platform {

// The solvers a ThreadedWorld steps with, made before the world that is handed them.
struct ThreadedSolvers {
  explicit ThreadedSolvers(int threads);
  ~ThreadedSolvers();
  std::unique_ptr<btConstraintSolverPoolMt> pool;                  // one a thread
  std::unique_ptr<btSequentialImpulseConstraintSolverMt> batched;  // large islands
};

// Bullet's multithreaded world with the process's task scheduler: islands with many manifolds
// (a crowd is one) go to Bullet's batched solver, which solves contacts in batches that share
// no body, the batches of a phase at once; the other islands to a pool of sequential solvers,
// one a thread. Pair it with a ThreadedDispatcher, which keeps the narrowphase's order.
//
// Bullet's island manager makes a new island, sized to the body count, whenever an island
// outgrows the largest it kept: a growing crowd then costs an allocation and a kept island
// every step. Here large islands get room for the next power of two of bodies.
class ThreadedWorld : private ThreadedSolvers, public btDiscreteDynamicsWorldMt {
 public:
  // With the threads UseThreads set last.
  ThreadedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btCollisionConfiguration* config);

  // Bullet's task scheduler for every world of the process, with this many threads (the
  // stepping one among them); 0 takes PELOTON_PHYSICS_THREADS from the environment, else as
  // many as the machine has cores, at most 4. Call it on the stepping thread before making
  // a ThreadedDispatcher.
  static void UseThreads(int threads);
};

}  // namespace platform

#endif

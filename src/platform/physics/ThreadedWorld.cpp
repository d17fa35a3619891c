/*
 * Sets up Bullet's multithreaded world: one task scheduler for the process, a solver pool sized to
 * it, and an island manager that gives large islands spare room. UseThreads comes first, since the
 * constructor reads the thread count from the current scheduler. The solvers sit in a base class
 * ahead of the world, so they also outlive it.
 */
#include "platform/physics/ThreadedWorld.h"

#if PELOTON_BULLET_MT

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>
#include <thread>

#include <BulletDynamics/Dynamics/btSimulationIslandManagerMt.h>
#include <LinearMath/btThreads.h>

namespace platform {
namespace {

class BatchedSolver : public btSequentialImpulseConstraintSolverMt {
 public:
  BatchedSolver() { m_useBatching = true; }
};

// Rounds a large island's room up; small islands keep Bullet's batching of them.
class RoomyIslands : public btSimulationIslandManagerMt {
 protected:
  Island* allocateIsland(int id, int numBodies) override {
    // Past the threshold, 700 bodies ask for room for 1024, and so do 701 or 1024, so one kept
    // island can serve the whole range.
    if (numBodies >= m_batchIslandMinBodyCount)
      numBodies = static_cast<int>(std::bit_ceil(static_cast<unsigned>(numBodies)));
    return btSimulationIslandManagerMt::allocateIsland(id, numBodies);
  }
};

}  // namespace

ThreadedSolvers::ThreadedSolvers(int threads)
    : pool(std::make_unique<btConstraintSolverPoolMt>(threads)),
      batched(std::make_unique<BatchedSolver>()) {}

ThreadedSolvers::~ThreadedSolvers() = default;

void ThreadedWorld::UseThreads(int threads) {
  if (threads <= 0) {
    const char* env = std::getenv("PELOTON_PHYSICS_THREADS");
    threads =
        env ? std::atoi(env) : static_cast<int>(std::min(std::thread::hardware_concurrency(), 4u));
  }
  static btITaskScheduler* scheduler = nullptr;
  if (!scheduler) {
    scheduler = btCreateDefaultTaskScheduler();
    btSetTaskScheduler(scheduler);
  }
  // The count can still be 0 here, when atoi finds no number or hardware_concurrency can't tell,
  // and then becomes 1.
  scheduler->setNumThreads(std::max(1, threads));
}

ThreadedWorld::ThreadedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btCollisionConfiguration* config)
    : ThreadedSolvers(btGetTaskScheduler()->getNumThreads()),
      btDiscreteDynamicsWorldMt(dispatcher, broadphase, pool.get(), batched.get(), config) {
  // In place of the island manager Bullet's world made, as it made its own (the world
  // frees it).
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  // The world releases its manager with btAlignedFree, so the memory has to come from
  // btAlignedAlloc, not plain new.
  auto* islands = new (btAlignedAlloc(sizeof(RoomyIslands), 16)) RoomyIslands();
  islands->setMinimumSolverBatchSize(m_solverInfo.m_minimumSolverBatchSize);
  m_islandManager = islands;
}

}  // namespace platform

#endif

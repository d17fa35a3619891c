/*
 * Runs Bullet's narrowphase over the overlapping pairs on the scheduler's threads, then merges the
 * results on the calling thread. During the parallel part, new manifolds, released manifolds and
 * hook calls go to lists picked by thread index. Afterwards each kind is sorted by bodies and
 * applied in turn: new manifolds join the world's list, the recorded hook calls are made, and the
 * released manifolds go last.
 */
#include "platform/physics/ThreadedDispatcher.h"

#if PELOTON_BULLET_MT

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btThreads.h>

namespace platform {
namespace {

// The dispatcher whose narrowphase runs now, for the recording hooks.
ThreadedDispatcher* g_dispatching = nullptr;

// Pairs per task: Bullet's own default.
constexpr int kPairsPerTask = 40;

struct NearCalls : btIParallelForBody {
  btBroadphasePair* pairs = nullptr;
  btNearCallback call = nullptr;
  btCollisionDispatcher* dispatcher = nullptr;
  const btDispatcherInfo* info = nullptr;
  void forLoop(int begin, int end) const override {
    for (int i = begin; i < end; ++i) call(pairs[i], *dispatcher, *info);
  }
};

// std::sort isn't stable, so arrival has to settle the order among entries of the same two bodies.
constexpr auto kBefore = [](const auto& a, const auto& b) {
  return a.bodies != b.bodies ? a.bodies < b.bodies : a.arrival < b.arrival;
};

}  // namespace

// Room for a crowd's churn of manifolds and hook calls a step, so that a race's steps
// allocate nothing here.
constexpr size_t kRoomPerStep = 4096;

ThreadedDispatcher::ThreadedDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcherMt(config, kPairsPerTask) {
  ordered_.reserve(kRoomPerStep);
}

uint64_t ThreadedDispatcher::BodiesOf(const btPersistentManifold* m) {
  const auto id = [](const btCollisionObject* o) {
    return static_cast<uint32_t>(o->getBroadphaseHandle()->m_uniqueId);
  };
  // Body 0's id fills the high half and so decides first: ids 3 and 5 give 3 * 2^32 + 5, which
  // sorts before ids 4 and 1. Both bodies need a broadphase handle here.
  return uint64_t{id(m->getBody0())} << 32 | id(m->getBody1());
}

void ThreadedDispatcher::RecordStarted(btPersistentManifold* const& m) {
  // Needs no lock, as a thread appends only to the list of its own index. Arrival stays 0 until
  // the merge fills it in from the list position.
  g_dispatching->calls_[btGetCurrentThreadIndex()].push_back({BodiesOf(m), 0, m, true});
}

void ThreadedDispatcher::RecordEnded(btPersistentManifold* const& m) {
  g_dispatching->calls_[btGetCurrentThreadIndex()].push_back({BodiesOf(m), 0, m, false});
}

// Takes the threads' lists into ordered_, in order, and empties them.
void ThreadedDispatcher::Gather(
    btAlignedObjectArray<btAlignedObjectArray<btPersistentManifold*>>& lists) {
  ordered_.clear();
  for (int t = 0; t < lists.size(); ++t) {
    for (int i = 0; i < lists[t].size(); ++i) {
      btPersistentManifold* m = lists[t][i];
      ordered_.push_back({BodiesOf(m), uint64_t(t) << 32 | uint32_t(i), m, false});
    }
    // Emptied so that the next step does not add or release these manifolds again.
    lists[t].resizeNoInitialize(0);
  }
  std::sort(ordered_.begin(), ordered_.end(), kBefore);
}

void ThreadedDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs,
                                                   const btDispatcherInfo& info, btDispatcher*) {
  const int pairCount = pairs->getNumOverlappingPairs();
  if (pairCount == 0) return;
  // Each thread appends to the lists of its index.
  const int threads = btGetTaskScheduler()->getNumThreads();
  if (m_batchManifoldsPtr.size() < threads) {
    m_batchManifoldsPtr.resize(threads);
    m_batchReleasePtr.resize(threads);
  }
  while (static_cast<int>(calls_.size()) < threads) calls_.emplace_back().reserve(kRoomPerStep);

  const ContactStartedCallback started = gContactStartedCallback;
  const ContactEndedCallback ended = gContactEndedCallback;
  g_dispatching = this;
  // Swapped only where a hook is set, so a recorded call has a non-null hook to go to in the
  // replay below.
  if (started) gContactStartedCallback = &RecordStarted;
  if (ended) gContactEndedCallback = &RecordEnded;

  NearCalls calls;
  calls.pairs = pairs->getOverlappingPairArrayPtr();
  calls.call = getNearCallback();
  calls.dispatcher = this;
  calls.info = &info;
  // While this is set, Bullet's getNewManifold and releaseManifold use the per-thread lists and
  // leave m_manifoldsPtr alone.
  m_batchUpdating = true;
  btParallelFor(0, pairCount, m_grainSize, calls);
  m_batchUpdating = false;

  gContactStartedCallback = started;
  gContactEndedCallback = ended;
  g_dispatching = nullptr;

  Gather(m_batchManifoldsPtr);
  for (const Ordered& o : ordered_) m_manifoldsPtr.push_back(o.manifold);

  // The hooks' calls, each thread's in the order it made them.
  ordered_.clear();
  for (size_t t = 0; t < calls_.size(); ++t) {
    for (size_t i = 0; i < calls_[t].size(); ++i) {
      Ordered o = calls_[t][i];
      o.arrival = uint64_t(t) << 32 | uint32_t(i);
      ordered_.push_back(o);
    }
    calls_[t].clear();
  }
  std::sort(ordered_.begin(), ordered_.end(), kBefore);
  // Has to come before the releases below, which free manifolds that these records may point to.
  for (const Ordered& o : ordered_) {
    if (o.started)
      started(o.manifold);
    else
      ended(o.manifold);
  }

  // Released now, outside the batch, each calls the ended hook itself.
  Gather(m_batchReleasePtr);
  for (const Ordered& o : ordered_) releaseManifold(o.manifold);

  // releaseManifold finds a manifold's place in the list by this index, so it must match the new
  // order before the next release.
  for (int i = 0; i < m_manifoldsPtr.size(); ++i) m_manifoldsPtr[i]->m_index1a = i;
}

}  // namespace platform

#endif

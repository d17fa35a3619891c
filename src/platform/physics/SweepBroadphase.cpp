#include "platform/physics/SweepBroadphase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace platform {
namespace {

// Every pair leaves, each freeing its algorithm and manifold.
struct RemoveEveryPair : btOverlapCallback {
  bool processOverlap(btBroadphasePair&) override { return true; }
};

// Heights are rounded outward to this grid. A crowd rests on level roads: a thousand cars'
// bounds start within a millimetre of one another's in height, and the solver's jitter
// reorders them on that axis every step (a sparse peloton of 3,000 cost twice its tree's
// step). On the grid they share their heights and stay in place; the bounds only grow, so
// no pair is missed. (Rounding the other two axes as well helps rows and files of cars
// driving in step, but makes other races: see docs/performance.md.)
constexpr float kHeightGrid = 0.05f;

// Without the ray accelerator (a second, tree broadphase that every bound update would also
// move): the world's few ray queries walk the sorted bounds instead.
class GriddedSweep : public bt32BitAxisSweep3 {
 public:
  GriddedSweep(float halfExtent, int capacity, btOverlappingPairCache& pairs)
      : bt32BitAxisSweep3(btVector3(-halfExtent, -halfExtent, -halfExtent),
                          btVector3(halfExtent, halfExtent, halfExtent),
                          static_cast<unsigned>(capacity), &pairs, true) {}

  btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType,
                                 void* object, int group, int mask,
                                 btDispatcher* dispatcher) override {
    btVector3 a = lo, b = hi;
    OnGrid(a, b);
    return bt32BitAxisSweep3::createProxy(a, b, shapeType, object, group, mask, dispatcher);
  }
  void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi,
               btDispatcher* dispatcher) override {
    btVector3 a = lo, b = hi;
    OnGrid(a, b);
    bt32BitAxisSweep3::setAabb(proxy, a, b, dispatcher);
  }

 private:
  static void OnGrid(btVector3& lo, btVector3& hi) {
    lo.setY(std::floor(lo.y() / kHeightGrid) * kHeightGrid);
    hi.setY(std::ceil(hi.y() / kHeightGrid) * kHeightGrid);
  }
};

std::unique_ptr<bt32BitAxisSweep3> MakeSweep(float halfExtent, int capacity,
                                             btOverlappingPairCache& pairs) {
  return std::make_unique<GriddedSweep>(halfExtent, capacity, pairs);
}

int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

SweepBroadphase::SweepBroadphase(float halfExtent, int capacity, btDispatcher& dispatcher)
    : halfExtent_(halfExtent),
      capacity_(std::max(capacity, 1)),
      dispatcher_(&dispatcher),
      pairs_(std::make_unique<btHashedOverlappingPairCache>()) {
  sweep_ = MakeSweep(halfExtent_, capacity_, *pairs_);
}

SweepBroadphase::~SweepBroadphase() = default;

btBroadphaseInterface& SweepBroadphase::broadphase() {
  return *sweep_;
}

void SweepBroadphase::Reserve(btCollisionWorld& world, int objects, int pairs) {
  if (objects > capacity_) Rebuild(world, PowerOfTwoAtLeast(objects));
  if (pairs <= reservedPairs_ || pairs <= pairs_->getOverlappingPairArray().capacity()) return;
  // Bullet's pair hash grows only as pairs are added, and keeps its size when they leave:
  // stand-in proxies add that many pairs and take them away again. The filter is set aside
  // meanwhile (it reads the proxies' objects).
  btOverlapFilterCallback* filter = pairs_->getOverlapFilterCallback();
  pairs_->setOverlapFilterCallback(nullptr);
  std::vector<btBroadphaseProxy> standIns(static_cast<size_t>(pairs) + 1);
  int id = -1;
  for (btBroadphaseProxy& p : standIns) {
    p.m_uniqueId = id--;  // below every real proxy's id
    p.m_collisionFilterGroup = -1;
    p.m_collisionFilterMask = -1;
  }
  for (size_t i = 1; i < standIns.size(); ++i)
    pairs_->addOverlappingPair(&standIns[0], &standIns[i]);
  for (size_t i = 1; i < standIns.size(); ++i)
    pairs_->removeOverlappingPair(&standIns[0], &standIns[i], dispatcher_);
  pairs_->setOverlapFilterCallback(filter);
  reservedPairs_ = pairs;
}

void SweepBroadphase::MakeRoomForOne(btCollisionWorld& world) {
  if (world.getNumCollisionObjects() + 1 > capacity_) Rebuild(world, capacity_ * 2);
}

void SweepBroadphase::Rebuild(btCollisionWorld& world, int capacity) {
  // The pairs go first, all at once: taking the objects out one by one would search the
  // whole pair list for each.
  RemoveEveryPair every;
  pairs_->processAllOverlappingPairs(&every, dispatcher_);
  auto next = MakeSweep(halfExtent_, capacity, *pairs_);
  btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    const btBroadphaseProxy* old = o->getBroadphaseHandle();
    if (!old) continue;
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    o->setBroadphaseHandle(next->createProxy(lo, hi, o->getCollisionShape()->getShapeType(), o,
                                             old->m_collisionFilterGroup,
                                             old->m_collisionFilterMask, dispatcher_));
  }
  sweep_ = std::move(next);
  world.setBroadphase(sweep_.get());
  capacity_ = capacity;
  // The bounds a step gives them (with Bullet's contact margin).
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->getBroadphaseHandle()) world.updateSingleAabb(objects[i]);
}

}  // namespace platform

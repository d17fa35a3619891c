// The broadphase's fixed room and box: more objects than it had room for, and objects beyond
// its box, still meet what they touch, and contacts that had begun carry on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsFixture.h"

using namespace platform;
using namespace physicstest;

namespace {

PhysicsSettings SmallBroadphase() {
  PhysicsSettings s;
  s.broadphaseHalfExtent = 8;
  s.broadphaseCapacity = 2;
  return s;
}

class Broadphase : public PhysicsTest {
 protected:
  Broadphase() : PhysicsTest(SmallBroadphase()) {}

  void Crate(float x) {
    crates.push_back(&Box("Crate" + std::to_string(crates.size()), {x, 1.0f, 0}, {1, 1, 1}, true));
  }
  std::vector<GameObject*> crates;
};

TEST_F(Broadphase, GrowsPastItsRoomWithoutEndingContactsAndReachesPastItsBox) {
  Box("Floor", {0, 0, 0}, {60, 1, 4}, false);  // reaches far beyond the box (8)
  Crate(-2);
  Crate(2);
  Steps(60);
  ASSERT_EQ(world.touchingPairCount(), 2u);

  // Six more: the room (2) doubles to 4 and then to 8 while two crates rest on the floor.
  // Three of them lie beyond the box, where the broadphase holds their bounds at its edge.
  const float xs[] = {-5, 5, 12, 20, -25, 0.5f};
  for (float x : xs) Crate(x);
  Steps(60);

  EXPECT_EQ(log.Count("Crate0 end Floor"), 0);
  EXPECT_EQ(log.Count("Crate1 end Floor"), 0);
  EXPECT_EQ(log.Count("Floor end Crate0"), 0);
  for (GameObject* crate : crates) {
    SCOPED_TRACE(crate->name());
    EXPECT_EQ(log.Count(crate->name() + " begin Floor"), 1);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f);  // resting, not fallen through
  }
  EXPECT_EQ(world.touchingPairCount(), 8u);
}

}  // namespace

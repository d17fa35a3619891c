#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsFixture.h"

using namespace platform;
using physicstest::ContactRecorder;
using namespace physicstest;

namespace {

class PhysicsContacts : public PhysicsTest {
 protected:
  // A car-sized box resting across two track boxes, settled.
  void CarOnTwoTracks() {
    Box("TrackL", {-1, 0, 0}, {2, 1, 4}, false, kLayerTrack);
    Box("TrackR", {1.05f, 0, 0}, {2, 1, 4}, false, kLayerTrack);
    car = &Box("Car", {0, 1.05f, 0}, {1.5f, 1, 2}, true, kLayerCar);
    Steps(60);
  }
  GameObject* car = nullptr;
};

TEST_F(PhysicsContacts, BodyOnTwoCollidersBeginsTwiceAndLiftingEndsBoth) {
  CarOnTwoTracks();
  EXPECT_EQ(log.Count("Car begin TrackL"), 1);
  EXPECT_EQ(log.Count("Car begin TrackR"), 1);
  EXPECT_EQ(log.Count("TrackL begin Car"), 1);
  EXPECT_EQ(log.Count("TrackR begin Car"), 1);
  EXPECT_EQ(world.touchingPairCount(), 2u);

  // The car's record: the other side, its points, a normal pointing away from the track.
  const Contact* carSide = nullptr;
  for (const Contact& c : log.begins)
    if (c.thisCollider->gameObject().name() == "Car") carSide = &c;
  ASSERT_NE(carSide, nullptr);
  EXPECT_EQ(carSide->otherBody, nullptr);
  ASSERT_FALSE(carSide->contacts.empty());
  EXPECT_GT(carSide->contacts[0].normal.y, 0.99f);
  EXPECT_NEAR(carSide->contacts[0].point.y, 0.5f, 0.05f);
  EXPECT_LT(carSide->relativeVelocity.y, 0.0f);  // it was falling onto the track

  car->transform().SetPosition({0, 6, 0});
  Steps(1);
  EXPECT_EQ(log.Count("Car end TrackL"), 1);
  EXPECT_EQ(log.Count("Car end TrackR"), 1);
  EXPECT_EQ(log.Count("TrackL end Car"), 1);
  EXPECT_EQ(world.touchingPairCount(), 0u);
}

TEST_F(PhysicsContacts, TheTrackSideHearsTheBodyAsOther) {
  CarOnTwoTracks();
  const Contact* trackSide = nullptr;
  for (const Contact& c : log.begins)
    if (c.thisCollider->gameObject().name() == "TrackL") trackSide = &c;
  ASSERT_NE(trackSide, nullptr);
  EXPECT_EQ(trackSide->otherBody.get(), car->GetComponent<Rigidbody>());
  EXPECT_EQ(trackSide->other.get(), car->GetComponent<BoxCollider>());
  ASSERT_FALSE(trackSide->contacts.empty());
  EXPECT_LT(trackSide->contacts[0].normal.y, -0.99f);
}

// Whichever side leaves, every side that heard the begins and is still there hears the
// ends, so counts of touching contacts come back to where they were.
struct LeaveCase {
  const char* name;
  bool leaveCar;
  bool destroy;
  int carEndsL, carEndsR, trackLEnds, trackREnds;
  size_t touchingAfter;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsLeave : public PhysicsContacts, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PhysicsLeave, LeavingEndsEveryContactAtOnce) {
  const LeaveCase& c = GetParam();
  CarOnTwoTracks();
  GameObject& leaving = c.leaveCar ? *car : *engine.scenes().FindObject("TrackL");
  if (c.destroy) {
    engine.DestroyImmediate(leaving);
  } else {
    leaving.SetActive(false);
  }
  // At once, before any further step.
  EXPECT_EQ(log.Count("Car end TrackL"), c.carEndsL);
  EXPECT_EQ(log.Count("Car end TrackR"), c.carEndsR);
  EXPECT_EQ(log.Count("TrackL end Car"), c.trackLEnds);
  EXPECT_EQ(log.Count("TrackR end Car"), c.trackREnds);
  Steps(5);
  // Nothing ends twice, and what stays keeps touching without a second begin.
  EXPECT_EQ(log.Count("Car end TrackL"), c.carEndsL);
  EXPECT_EQ(log.Count("Car end TrackR"), c.carEndsR);
  EXPECT_EQ(log.Count("Car begin TrackR"), 1);
  EXPECT_EQ(world.touchingPairCount(), c.touchingAfter);
}

INSTANTIATE_TEST_SUITE_P(Sides, PhysicsLeave,
                         ::testing::Values(LeaveCase{"DeactivateCar", true, false, 1, 1, 1, 1, 0},
                                           LeaveCase{"DestroyCar", true, true, 0, 0, 1, 1, 0},
                                           LeaveCase{"DeactivateTrack", false, false, 1, 0, 1, 0,
                                                     1},
                                           LeaveCase{"DestroyTrack", false, true, 1, 0, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, AReactivatedBodyBeginsAgain) {
  CarOnTwoTracks();
  car->SetActive(false);
  car->SetActive(true);
  Steps(2);
  EXPECT_EQ(log.Count("Car begin TrackL"), 2);
  EXPECT_EQ(log.Count("Car end TrackL"), 1);
  EXPECT_EQ(world.touchingPairCount(), 2u);
}

TEST_F(PhysicsContacts, DisablingTheColliderOrTheBodyEndsItsContacts) {
  CarOnTwoTracks();
  car->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(log.Count("Car end TrackL"), 1);
  EXPECT_EQ(log.Count("Car end TrackR"), 1);
  car->GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(log.Count("Car begin TrackL"), 2);
  car->GetComponent<Rigidbody>()->SetEnabled(false);  // the collider stays, as a static one
  EXPECT_EQ(log.Count("Car end TrackL"), 2);
  Steps(3);
  EXPECT_EQ(log.Count("Car begin TrackL"), 2);  // static against static: no contact
}

TEST_F(PhysicsContacts, HooksMayDestroyOrDeactivateDuringDelivery) {
  Box("Track", {0, 0, 0}, {10, 1, 10}, false, kLayerTrack);
  GameObject& a = Box("A", {-2, 1.02f, 0}, {1, 1, 1}, true);
  GameObject& b = Box("B", {2, 1.02f, 0}, {1, 1, 1}, true);
  // The track is told first (its collider is older) and removes both bodies at once.
  Ref<GameObject> refA(a);
  engine.scenes().FindObject("Track")->GetComponent<ContactRecorder>()->onBegin =
      [&](const Contact& c) {
        if (c.otherObject.get() == refA.get()) engine.DestroyImmediate(*refA);
        if (c.otherObject.get() == &b) b.SetActive(false);
      };
  Steps(10);
  EXPECT_FALSE(refA);
  // A was gone before it could hear its begin; B heard neither begin nor end.
  EXPECT_EQ(log.Count("A begin Track"), 0);
  EXPECT_EQ(log.Count("B begin Track"), 0);
  EXPECT_EQ(log.Count("B end Track"), 0);
  EXPECT_EQ(log.Count("Track end A"), 1);
  EXPECT_EQ(log.Count("Track end B"), 1);
  EXPECT_EQ(world.touchingPairCount(), 0u);
}

TEST_F(PhysicsContacts, AHookThatThrowsIsLoggedAndTheOthersStillHear) {
  LogCapture capture;
  Box("Track", {0, 0, 0}, {10, 1, 10}, false);
  Box("Car", {0, 1.02f, 0}, {1, 1, 1}, true);
  engine.scenes().FindObject("Track")->GetComponent<ContactRecorder>()->onBegin =
      [](const Contact&) { throw std::runtime_error("bad contact"); };
  Steps(10);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad contact (in OnContactBegin of \"Track\")"));
  EXPECT_EQ(log.Count("Car begin Track"), 1);
}

TEST_F(PhysicsContacts, TriggerEntryIsReportedOnceToBothSides) {
  GameObject& gate = Box("Gate", {0, 0, 0}, {4, 1, 4}, false);
  gate.GetComponent<BoxCollider>()->isTrigger = true;  // fields may change at any time
  GameObject& ball = engine.Adopt([&] {
    auto go = GameObject::CreateDetached("Ball");
    go->transform().SetPosition({0, 1.0f, 0});
    go->AddComponent<SphereCollider>().radius = 0.25f;
    go->AddComponent<Rigidbody>();
    go->AddComponent<ContactRecorder>(&log, "Ball");
    return go;
  }());
  Steps(40);  // falls through the whole volume
  EXPECT_EQ(log.Count("Gate trigger Ball"), 1);
  EXPECT_EQ(log.Count("Ball trigger Gate"), 1);
  EXPECT_EQ(log.Count("Ball begin Gate"), 0);
  EXPECT_LT(ball.transform().position().y, -1.0f);  // no solid response
}

TEST_F(PhysicsContacts, ATriggerBelowABodyFollowsItAndReportsToTheBody) {
  Box("Wall", {0, 0, 5}, {4, 4, 1}, false);
  auto root = GameObject::CreateDetached("Car");
  root->AddComponent<BoxCollider>();
  auto& rb = root->AddComponent<Rigidbody>();
  rb.useGravity = false;
  root->AddComponent<ContactRecorder>(&log, "Car");
  auto sensor = GameObject::CreateDetached("Sensor");
  sensor->transform().SetLocalPosition({0, 0, 2});
  sensor->AddComponent<SphereCollider>().isTrigger = true;
  sensor.release()->transform().SetParent(&root->transform(), false);
  engine.Adopt(std::move(root));
  rb.SetVelocity({0, 0, 4});
  Steps(35);  // the sensor reaches the wall at 0.5 s, the car's box would at 1 s
  EXPECT_EQ(log.Count("Car trigger Wall"), 1);
  EXPECT_EQ(log.Count("Wall trigger Sensor"), 1);
  EXPECT_EQ(log.Count("Car begin Wall"), 0);
}

TEST_F(PhysicsContacts, StaticTriggersIgnoreStaticColliders) {
  GameObject& gate = Box("Gate", {0, 0, 0}, {4, 1, 4}, false);
  gate.GetComponent<BoxCollider>()->isTrigger = true;
  Box("Wall", {0, 0, 0}, {1, 1, 1}, false);
  Steps(3);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PhysicsContacts, ChangingTheLayerReappliesTheMatrixAndEndsTheContact) {
  world.SetLayerCollision(kLayerCar, kLayerGround, false);
  Box("Ground", {0, 0, 0}, {10, 1, 10}, false, kLayerGround);
  GameObject& car = Box("Car", {0, 1.02f, 0}, {1, 1, 1}, true, kLayerDefault);
  Steps(20);
  ASSERT_EQ(log.Count("Car begin Ground"), 1);
  const float restingY = car.transform().position().y;
  car.SetLayer(kLayerCar);
  Steps(1);
  EXPECT_EQ(log.Count("Car end Ground"), 1);
  EXPECT_EQ(log.Count("Ground end Car"), 1);
  Steps(20);
  EXPECT_LT(car.transform().position().y, restingY - 0.5f);  // falls through
  EXPECT_EQ(log.Count("Car begin Ground"), 1);
}

TEST_F(PhysicsContacts, AMatrixChangeAppliesToPairsAlreadyTouching) {
  Box("Ground", {0, 0, 0}, {10, 1, 10}, false, kLayerGround);
  Box("Car", {0, 1.02f, 0}, {1, 1, 1}, true, kLayerCar);
  Steps(20);
  ASSERT_EQ(log.Count("Car begin Ground"), 1);
  EXPECT_TRUE(world.GetLayerCollision(kLayerGround, kLayerCar));
  world.SetLayerCollision(kLayerGround, kLayerCar, false);
  EXPECT_FALSE(world.GetLayerCollision(kLayerCar, kLayerGround));
  Steps(1);
  EXPECT_EQ(log.Count("Car end Ground"), 1);
  EXPECT_THROW(world.SetLayerCollision(32, 0, true), std::out_of_range);
}

TEST_F(PhysicsContacts, ALayerChangeThatStillCollidesKeepsTheContactWithoutEvents) {
  Box("Obstacle", {0, 0, 0}, {10, 1, 10}, false, kLayerObstacle);
  GameObject& car = Box("Car", {0, 1.02f, 0}, {1, 1, 1}, true, kLayerCar);
  Steps(20);
  car.GetComponent<Rigidbody>()->Sleep();  // even a body asleep on it
  engine.scenes().FindObject("Obstacle")->SetLayer(kLayerObstacleBroken);
  Steps(5);
  EXPECT_EQ(log.Count("Car begin Obstacle"), 1);
  EXPECT_EQ(log.Count("Car end Obstacle"), 0);
}

TEST_F(PhysicsContacts, ChildCollidersFormOneBodyThatHearsForThem) {
  Box("Track", {0, 0, 0}, {10, 1, 10}, false, kLayerTrack);
  auto root = GameObject::CreateDetached("Car");
  root->transform().SetPosition({0, 1.2f, 0});
  root->AddComponent<Rigidbody>();
  root->AddComponent<ContactRecorder>(&log, "Car");
  // Three child colliders, in a triangle: more than a record keeps in itself.
  const std::pair<const char*, glm::vec2> wheels[] = {
      {"WheelL", {-1, -0.5f}}, {"WheelM", {0, 1}}, {"WheelR", {1, -0.5f}}};
  for (const auto& [name, xz] : wheels) {
    auto wheel = GameObject::CreateDetached(name);
    wheel->transform().SetLocalPosition({xz.x, -0.45f, xz.y});
    wheel->AddComponent<SphereCollider>().radius = 0.25f;
    wheel.release()->transform().SetParent(&root->transform(), false);
  }
  GameObject& car = engine.Adopt(std::move(root));
  Steps(60);
  EXPECT_EQ(log.Count("Car begin Track"), 3);  // one per wheel
  std::vector<std::string> mine;
  for (const Contact& c : log.begins)
    if (c.otherObject->name() == "Track") mine.push_back(c.thisCollider->gameObject().name());
  EXPECT_EQ(mine, (std::vector<std::string>{"WheelL", "WheelM", "WheelR"}));
  // Resting on its wheels: the compound's origin stays level at radius + offset.
  EXPECT_NEAR(car.transform().position().y, 0.5f + 0.25f + 0.45f, 0.03f);
  EXPECT_EQ(car.transform()
                .Find("WheelL")
                ->gameObject()
                .GetComponent<SphereCollider>()
                ->attachedRigidbody(),
            car.GetComponent<Rigidbody>());
}

TEST_F(PhysicsContacts, AnInvalidColliderIsReportedAndLeftOut) {
  LogCapture capture;
  auto go = GameObject::CreateDetached("Odd");
  go->AddComponent<CapsuleCollider>().direction = 5;
  engine.Adopt(std::move(go));
  Steps(1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "direction must be 0, 1 or 2, not 5"));
  EXPECT_EQ(world.simulatedObjectCount(), 0u);
}

}  // namespace

// Contacts go only to the components that override their hooks: through a base class's
// override too, to every component whose hooks are unknown (one attached outside the typed
// ways of adding it), to a listener behind many other components, and to one added while
// the contact lasts, after a component before it was destroyed.
TEST_F(PhysicsContacts, ContactsReachTheComponentsThatListen) {
  class Derived : public ContactRecorder {
   public:
    using ContactRecorder::ContactRecorder;
  };
  class Filler : public Component {};
  auto track = GameObject::CreateDetached("Quiet");
  track->SetLayer(kLayerTrack);
  track->AddComponent<BoxCollider>().size = {4, 1, 4};
  Filler& filler = track->AddComponent<Filler>();
  GameObject& quiet = engine.Adopt(std::move(track));
  EXPECT_EQ(quiet.contactHooks(), 0);

  auto body = GameObject::CreateDetached("Car");
  body->transform().SetPosition({0, 1.05f, 0});
  body->SetLayer(kLayerCar);
  body->AddComponent<BoxCollider>().size = {1.5f, 1, 2};
  body->AddComponent<Rigidbody>();
  for (int i = 0; i < 40; ++i) body->AddComponent<Filler>();
  body->AddComponent<Derived>(&log, "Derived");
  body->AttachComponent(std::make_unique<ContactRecorder>(&log, "Unknown"),
                        typeid(ContactRecorder));
  GameObject& car = engine.Adopt(std::move(body));
  Steps(60);
  EXPECT_EQ(log.Count("Derived begin Quiet"), 1);
  EXPECT_EQ(log.Count("Unknown begin Quiet"), 1);

  quiet.AddComponent<ContactRecorder>(&log, "Late");
  engine.DestroyImmediate(filler);
  car.transform().SetPosition({0, 6, 0});
  Steps(1);
  EXPECT_EQ(log.Count("Derived end Quiet"), 1);
  EXPECT_EQ(log.Count("Late end Car"), 1);
}

/*
 * Posts race messages at a VibrationController and compares the haptic impacts that were recorded
 * with an expected list. The shared fixture puts the component on the inherited engine and runs
 * one frame, so its start-up is done before a test posts anything. Tests then post through the
 * RaceMessages helpers and read the recording back with Felt(). One suite runs a table of single
 * messages; the other covers bursts, subscriptions and the off switch.
 */
#include "presentation/VibrationController.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "presentation/PresentationFixture.h"

using platform::HapticImpact;

namespace {

class Vibration : public RaceMessages {
 public:
  Vibration() {
    engine.CreateObject("VibrationController").AddComponent<VibrationController>();
    engine.RunFrames(1);
  }
  const std::vector<HapticImpact>& Felt() {
    return platform::Haptics::Of(engine).recording()->impacts();
  }
};

struct Event {
  const char* name;
  std::function<void(RaceMessages&)> post;
  std::vector<HapticImpact> felt;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Event& c, std::ostream* os) {
  *os << c.name;
}

// The shared fixture is not itself a gtest fixture, so it can be paired with TestWithParam here
// and with plain Test below without inheriting Test twice.
class VibrationEvents : public Vibration, public ::testing::TestWithParam<Event> {};

class VibrationBursts : public Vibration, public ::testing::Test {};

}  // namespace

TEST_P(VibrationEvents, EachMessageGivesItsImpact) {
  GetParam().post(*this);
  // Vector equality checks count and order, so an empty expected list, as for Fall, demands that
  // nothing was felt.
  EXPECT_EQ(Felt(), GetParam().felt);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, VibrationEvents,
    ::testing::Values(
        Event{"GateWithoutCars", [](RaceMessages& r) { r.Spawned(0); }, {HapticImpact::Medium}},
        Event{"GateWithCars", [](RaceMessages& r) { r.Spawned(4); }, {HapticImpact::Medium}},
        Event{"Collision",
              [](RaceMessages& r) { r.Destroyed(CarDestructionReason::COLLISION); },
              {HapticImpact::Heavy}},
        Event{"Fall", [](RaceMessages& r) { r.Destroyed(CarDestructionReason::FALL); }, {}},
        Event{
            "TurnOver", [](RaceMessages& r) { r.Destroyed(CarDestructionReason::TURN_OVER); }, {}},
        Event{"CarToCar", [](RaceMessages& r) { r.CarCar(); }, {}},
        Event{"Money", [](RaceMessages& r) { r.Money(); }, {HapticImpact::Light}},
        Event{"Finish", [](RaceMessages& r) { r.Finish(); }, {HapticImpact::Heavy}},
        Event{"RaceStarted", [](RaceMessages& r) { r.Start(); }, {HapticImpact::Heavy}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VibrationBursts, EveryMessageOfAFrameIsFeltNothingIsCombined) {
  for (int i = 0; i < 5; ++i) Destroyed(CarDestructionReason::COLLISION);
  Money();
  Money();
  // Five collisions and two pickups must give seven entries in posting order; merging repeats or
  // keeping the strongest would shorten the list.
  EXPECT_EQ(Felt(),
            (std::vector<HapticImpact>{
                HapticImpact::Heavy, HapticImpact::Heavy, HapticImpact::Heavy, HapticImpact::Heavy,
                HapticImpact::Heavy, HapticImpact::Light, HapticImpact::Light}));
}

// Exactly one subscriber each: a second would double the impact. CarCarCollision is subscribed
// too, although the CarToCar case expects no impact from it.
TEST_F(VibrationBursts, ItListensToTheSixRaceMessages) {
  EXPECT_EQ(bus->SubscriberCount<GameMessages::CarsSpawned>(), 1u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::CarDestroyed>(), 1u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::CarCarCollision>(), 1u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::MoneyPickedUp>(), 1u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::FinishReached>(), 1u);
  EXPECT_EQ(bus->SubscriberCount<GameMessages::RaceStarted>(), 1u);
}

TEST_F(VibrationBursts, SwitchedOffVibrationFeelsNothing) {
  // Switched off after the controller has started, so the setting must also hold for a running
  // controller. Finish would otherwise record one Heavy.
  platform::Haptics::Of(engine).SetEnabled(false);
  Finish();
  EXPECT_TRUE(Felt().empty());
}

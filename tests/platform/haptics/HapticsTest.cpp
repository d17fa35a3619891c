/*
 * Checks the path of an impact from the Haptics service to whatever plays it. The first tests use
 * the in-memory recording, which shows the order of impacts, the limit on how many are kept and
 * the effect of the on/off switch. The pulse table is then compared across strengths. The last
 * test drives a GamepadRumble through a virtual SDL joystick, so SDL's own rumble call ends in a
 * callback that writes into the test's Motors.
 */
#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/haptics/GamepadRumble.h"
#include "platform/haptics/RecordingHaptics.h"

using platform::HapticImpact;

TEST(Haptics, HeadlessEnginesRecordEveryImpactInOrder) {
  platform::Engine engine;
  platform::Haptics& haptics = platform::Haptics::Of(engine);
  ASSERT_NE(haptics.recording(), nullptr);
  EXPECT_EQ(&platform::Haptics::Of(engine), &haptics);
  haptics.HeavyImpact();
  haptics.LightImpact();
  haptics.MediumImpact();
  haptics.HeavyImpact();
  EXPECT_EQ(haptics.recording()->impacts(),
            (std::vector<HapticImpact>{HapticImpact::Heavy, HapticImpact::Light,
                                       HapticImpact::Medium, HapticImpact::Heavy}));
}

TEST(Haptics, ARecordingKeepsTheLatestImpactsInRoomTakenOnce) {
  platform::RecordingHaptics recording;
  // Taken before the first impact, so the comparison at the end fails if the storage was ever
  // reallocated.
  const HapticImpact* room = recording.impacts().data();
  // More than three times the limit, so old entries must be dropped repeatedly. Only the last
  // impact is Heavy, which lets back() prove that the newest one survives.
  const std::size_t many = 3 * platform::RecordingHaptics::kKept + 7;
  for (std::size_t i = 0; i < many; ++i)
    recording.Impact(i + 1 == many ? HapticImpact::Heavy : HapticImpact::Light);
  EXPECT_EQ(recording.total(), many);
  EXPECT_LE(recording.impacts().size(), platform::RecordingHaptics::kKept);
  // The lower bound leaves room for dropping old entries in bulk, but never more than half of the
  // limit.
  EXPECT_GE(recording.impacts().size(), platform::RecordingHaptics::kKept / 2);
  EXPECT_EQ(recording.impacts().back(), HapticImpact::Heavy);
  EXPECT_EQ(recording.impacts().data(), room);
}

TEST(Haptics, NothingReachesTheDeviceWhileVibrationIsOff) {
  platform::Haptics haptics(std::make_unique<platform::RecordingHaptics>());
  haptics.SetEnabled(false);
  haptics.HeavyImpact();
  EXPECT_TRUE(haptics.recording()->impacts().empty());
  haptics.SetEnabled(true);
  haptics.LightImpact();
  // Light alone: the Heavy made while off was discarded, not held back until vibration returned.
  EXPECT_EQ(haptics.recording()->impacts(), std::vector<HapticImpact>{HapticImpact::Light});
}

TEST(Haptics, StrongerImpactsRumbleHarderAndLonger) {
  using platform::GamepadRumble;
  const auto light = GamepadRumble::PulseOf(HapticImpact::Light);
  const auto medium = GamepadRumble::PulseOf(HapticImpact::Medium);
  const auto heavy = GamepadRumble::PulseOf(HapticImpact::Heavy);
  EXPECT_LT(light.high, medium.high);
  EXPECT_LT(medium.high, heavy.high);
  EXPECT_LT(light.milliseconds, medium.milliseconds);
  EXPECT_LT(medium.milliseconds, heavy.milliseconds);
  EXPECT_STREQ(platform::HapticImpactName(HapticImpact::Medium), "medium");
}

namespace {

// A game controller made by SDL itself, whose rumble motors report to the test.
struct Motors {
  std::vector<std::pair<uint16_t, uint16_t>> rumbles;
};

// SDL hands back desc.userdata as the first argument; returning 0 reports success.
int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  static_cast<Motors*>(userdata)->rumbles.emplace_back(low, high);
  return 0;
}

}  // namespace

TEST(GamepadRumble, RumblesAPluggedInGamepadAndKeepsAStrongerImpactGoing) {
  std::string error;
  auto rumble = platform::GamepadRumble::Open(error);
  ASSERT_TRUE(rumble) << error;
  EXPECT_FALSE(rumble->hasGamepad());
  rumble->Impact(HapticImpact::Heavy);  // no gamepad: nothing, no failure

  Motors motors;
  SDL_VirtualJoystickDesc desc;
  // Clears the callbacks the test doesn't set, so SDL sees null there and not stack garbage.
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Peloton test pad";
  // SDL keeps this pointer, so motors has to outlive the attached device.
  desc.userdata = &motors;
  desc.Rumble = RecordRumble;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  ASSERT_TRUE(rumble->hasGamepad());

  rumble->Impact(HapticImpact::Heavy);
  rumble->Impact(HapticImpact::Light);  // the heavy one is still running
  const auto heavy = platform::GamepadRumble::PulseOf(HapticImpact::Heavy);
  // A second entry would mean the Light pulse had cut the Heavy one short. The assertion also
  // guards the index below.
  ASSERT_EQ(motors.rumbles.size(), 1u);
  EXPECT_EQ(motors.rumbles[0], std::make_pair(heavy.low, heavy.high));

  SDL_JoystickDetachVirtual(device);
  EXPECT_FALSE(rumble->hasGamepad());
}

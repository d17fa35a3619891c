/*
 * Picks one backend when the service is built and forwards impacts to it for the service's whole
 * life, dropping them while disabled.
 */
#include "platform/haptics/Haptics.h"

#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/haptics/DeviceVibration.h"
#include "platform/haptics/GamepadRumble.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/host/Host.h"

namespace platform {
namespace {

std::unique_ptr<HapticsBackend> ChooseBackend(const Engine& engine) {
  if (engine.options().headless) return std::make_unique<RecordingHaptics>();
  // Asked before the gamepad, so a browser page that can vibrate never starts SDL's controller
  // support here.
  if (host::HasVibration()) return std::make_unique<DeviceVibration>();
  std::string error;
  // Open succeeds even with no gamepad plugged in, since the rumble looks for one at each impact;
  // only a failed SDL start falls through to recording.
  if (auto rumble = GamepadRumble::Open(error)) return rumble;
  Log::Warning("haptics: cannot start game controller support (" + error +
               "); there is no vibration");
  return std::make_unique<RecordingHaptics>();
}

}  // namespace

Haptics& Haptics::Of(Engine& engine) {
  if (Haptics* haptics = engine.FindService<Haptics>()) return *haptics;
  return static_cast<Haptics&>(engine.AddService(std::make_unique<Haptics>(engine)));
}

Haptics::Haptics(Engine& engine) : Haptics(ChooseBackend(engine)) {}

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend) : backend_(std::move(backend)) {}

void Haptics::Impact(HapticImpact impact) {
  if (enabled_) backend_->Impact(impact);
}

RecordingHaptics* Haptics::recording() {
  return dynamic_cast<RecordingHaptics*>(backend_.get());
}

}  // namespace platform

#include "platform/haptics/GamepadRumble.h"

#include <SDL.h>

namespace platform {

GamepadRumble::Pulse GamepadRumble::PulseOf(HapticImpact impact) {
  // Short taps for coins, a thud for gates, a longer knock on both motors for crashes.
  switch (impact) {
    case HapticImpact::Light:
      return {0x0000, 0x5000, 40};
    case HapticImpact::Medium:
      return {0x6000, 0x8000, 70};
    case HapticImpact::Heavy:
      return {0xC000, 0xFFFF, 140};
  }
  return {0, 0, 0};
}

std::unique_ptr<GamepadRumble> GamepadRumble::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<GamepadRumble>(new GamepadRumble());
}

GamepadRumble::~GamepadRumble() {
  if (controller_) SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* GamepadRumble::Controller() {
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
  if (controller_) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  // Plugging in is noticed by SDL's event pump (the window's); this only picks the device.
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  return controller_;
}

bool GamepadRumble::hasGamepad() {
  return Controller() != nullptr;
}

void GamepadRumble::Impact(HapticImpact impact) {
  SDL_GameController* pad = Controller();
  if (!pad) return;
  const uint64_t now = SDL_GetTicks64();
  if (now < runningUntil_ && impact < running_) return;
  const Pulse pulse = PulseOf(impact);
  // A controller without motors says so by failing; it then feels like a device without
  // haptics, which is what it is.
  if (SDL_GameControllerRumble(pad, pulse.low, pulse.high, pulse.milliseconds) != 0) return;
  running_ = impact;
  runningUntil_ = now + pulse.milliseconds;
}

}  // namespace platform

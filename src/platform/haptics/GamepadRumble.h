#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/haptics/HapticsBackend.h"

struct _SDL_GameController;

namespace platform {

// Impacts as rumble of the first game controller that is plugged in; nothing without one.
// Controllers come and go: each impact checks that the one it holds is still attached, and
// looks for another when it is not.
class GamepadRumble : public HapticsBackend {
 public:
  // The motor strengths (0 .. 65535, low- and high-frequency motor) and length of an impact.
  struct Pulse {
    uint16_t low;
    uint16_t high;
    uint32_t milliseconds;
  };
  static Pulse PulseOf(HapticImpact impact);

  // Starts SDL's game controller support; null, with the reason in `error`, when it cannot.
  static std::unique_ptr<GamepadRumble> Open(std::string& error);
  ~GamepadRumble() override;
  GamepadRumble(const GamepadRumble&) = delete;
  GamepadRumble& operator=(const GamepadRumble&) = delete;

  const char* name() const override { return "gamepad rumble"; }
  // A weaker impact does not cut short a stronger one that is still running: five crashes
  // and a coin in one frame still feel like crashes.
  void Impact(HapticImpact impact) override;
  bool hasGamepad();

 private:
  GamepadRumble() = default;
  _SDL_GameController* Controller();

  _SDL_GameController* controller_ = nullptr;
  HapticImpact running_ = HapticImpact::Light;
  uint64_t runningUntil_ = 0;  // SDL ticks
};

}  // namespace platform

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SettingsScreen;

namespace platform {
class GameObject;
class LumoButton;
}  // namespace platform

// The pause menu and the player's "back" (Escape, a phone's back button), read from the
// frame's application events.
//
// During a race (GAME__PLAYING, no switch under way) back, the window losing the focus or
// the on-screen `pauseButton` pauses: the time scale goes to 0, the effects fall silent and
// `menu` is shown over the dimmed race. While paused, back or `resumeButton` resumes: the
// menu hides, the time scale and the player's mute come back. `restartButton` and
// `menuButton` leave the race the way the end screen does (the entry scene reloads into
// GAME__WAITING or MAIN_MENU); the race stays frozen under the mask until then. Back with the
// settings screen open closes it first, wherever it was opened from. The focus coming back does not
// resume: the player does, when ready.
//
// A race that ends under the menu (a switch that was already running) resumes by itself,
// so the end screen is not frozen; a pause never outlives its scene (the time scale belongs
// to the engine and would freeze the next one).
class PauseController : public platform::Component {
 public:
  platform::Ref<platform::GameObject> menu;
  platform::Ref<platform::LumoButton> resumeButton;
  platform::Ref<SettingsScreen> settings;
  // Each optional: a scene without one simply lacks that way in or out.
  platform::Ref<platform::LumoButton> pauseButton;
  platform::Ref<platform::LumoButton> restartButton;
  platform::Ref<platform::LumoButton> menuButton;

  bool paused() const { return paused_; }
  // Pauses if a race is running; true when paused afterwards.
  bool Pause();
  void Resume();
  // While paused: the same level again, or the title. False when not paused or a reload is
  // already on its way.
  bool Restart();
  bool ToMainMenu();
  // What the player's back does now (see above).
  void Back();

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  static bool RaceRunning();
  void Restore();

  bool paused_ = false;
  float timeScaleBeforePause_ = 1;
};

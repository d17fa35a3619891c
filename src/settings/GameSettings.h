#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/EngineService.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsTarget.h"

namespace platform {
class Engine;
}

// The engine's settings: what the player chose, where it is stored and where it takes
// effect. It is an engine service, so it outlives the reloads of the entry scene and the
// screens of every new scene find the same values.
//
// Without a file (tests, tools) changes live in memory only.
class GameSettings : public platform::EngineService {
 public:
  static GameSettings& Of(platform::Engine& engine);

  // Reads `<dataDir>/settings.json`, applies it, and saves every later change there.
  void UseFile(const std::filesystem::path& dataDir);
  // Applies the current settings through `target` at once, and every later change.
  void SetTarget(SettingsTarget target);

  const Settings& current() const { return current_; }
  // Applies what differs from the current settings and saves them; the volume is clamped
  // to 0 .. 1 (a value that is not a number counts as 0).
  void Change(Settings settings);

  // While paused the effects are silent whatever the player's mute says; the player's mute
  // returns with the resume.
  void SetPausedSilence(bool silent);
  bool pausedSilence() const { return pausedSilence_; }

  // Adopts a fullscreen change the window made by itself (its own key).
  void OnAfterFrame(platform::Engine& engine) override;

 private:
  void ApplyAudio();
  void ApplyAll();

  Settings current_;
  std::optional<SettingsFile> file_;
  SettingsTarget target_;
  bool pausedSilence_ = false;
};

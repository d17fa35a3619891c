#pragma once

#include <functional>

// Where the settings take effect: the app fills these with its window, its audio and its
// haptics. A hook left empty is skipped, as in a headless run without a window.
struct SettingsTarget {
  std::function<void(bool fullscreen)> setFullscreen;
  // The window's own state, read each frame: a key that toggles fullscreen outside the
  // settings screen changes the setting too, so the screen never shows a stale value.
  std::function<bool()> isFullscreen;
  // The final volume and mute of the effects; muted is also true while the game is paused.
  std::function<void(float volume, bool muted)> setAudio;
  std::function<void(bool enabled)> setVibration;
};

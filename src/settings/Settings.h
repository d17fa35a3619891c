#pragma once

// What the player chooses on the settings screen. It lives in a file of its own in the data
// folder, apart from the progress store, so that resetting progress keeps these choices.
struct Settings {
  bool fullscreen = false;
  float effectsVolume = 1.0f;  // 0 .. 1
  bool muted = false;
  bool vibration = true;
  // The window's size as the player last left it; 0 x 0 until the window was resized.
  int windowWidth = 0;
  int windowHeight = 0;

  bool operator==(const Settings&) const = default;
};

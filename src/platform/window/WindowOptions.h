#pragma once

#include <string>

namespace platform {

// How the window opens: phone-shaped by default (the game's layout is made for 1080 x 1920).
struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Peloton";
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // tests and tools draw without showing a window
};

}  // namespace platform

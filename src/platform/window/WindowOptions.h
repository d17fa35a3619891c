#pragma once

#include <string>

namespace platform {

// How the window opens: phone-shaped by default (the game's layout is made for 1080 x 1920).
// A size larger than the display's usable area is scaled down, keeping its shape, and the
// window is centred in that area.
struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Peloton";
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // tests and tools draw without showing a window
  // The window's icon (a PNG, shown by the window manager and the task bar); none when empty
  // or unreadable (said in a warning).
  std::string iconFile;
};

}  // namespace platform

#pragma once

#include <glm/glm.hpp>

namespace platform {

// A window's place on a display: its size and top-left corner in screen coordinates.
struct WindowPlace {
  glm::ivec2 position{0};
  glm::ivec2 size{0};
};

// Where a window that wants `wanted` pixels goes in the display's usable area (the screen
// less panels and docks, at `areaPosition`, `areaSize`), with the window manager's frame
// around it (`frameTopLeft`, `frameBottomRight`: the borders' thickness): as asked when it
// fits, else scaled down keeping its shape until it does; centred in the area either way.
WindowPlace FitWindow(glm::ivec2 wanted, glm::ivec2 areaPosition, glm::ivec2 areaSize,
                      glm::ivec2 frameTopLeft = glm::ivec2(0),
                      glm::ivec2 frameBottomRight = glm::ivec2(0));

}  // namespace platform

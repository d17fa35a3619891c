/*
 * Scales a wanted window size down until it fits the usable area inside its frame, then centres it
 * there.
 */
#include "platform/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

WindowPlace FitWindow(glm::ivec2 wanted, glm::ivec2 areaPosition, glm::ivec2 areaSize,
                      glm::ivec2 frameTopLeft, glm::ivec2 frameBottomRight) {
  // At least one pixel each way, so a frame thicker than the area cannot make the scale zero or
  // negative.
  const glm::ivec2 room = glm::max(areaSize - frameTopLeft - frameBottomRight, glm::ivec2(1));
  wanted = glm::max(wanted, glm::ivec2(1));
  // Wanting 1080 x 1920 in a room of 1920 x 960 gives min(1, 1.78, 0.5) = 0.5, hence 540 x 960.
  const double scale = std::min(
      {1.0, static_cast<double>(room.x) / wanted.x, static_cast<double>(room.y) / wanted.y});
  WindowPlace place;
  place.size = glm::max(glm::ivec2(static_cast<int>(std::floor(wanted.x * scale)),
                                   static_cast<int>(std::floor(wanted.y * scale))),
                        glm::ivec2(1));
  place.position = areaPosition + frameTopLeft + (room - place.size) / 2;
  return place;
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// An RGBA picture of 8 bits a channel, rows stored from the top down (as image files keep
// them) and addressed like the screen: pixel (0, 0) is at the bottom left.
struct Image {
  glm::ivec2 size{0};
  std::vector<uint8_t> rgba;

  bool empty() const { return size.x <= 0 || size.y <= 0; }
  glm::u8vec4 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(size.y - 1 - y) * size.x + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

}  // namespace platform

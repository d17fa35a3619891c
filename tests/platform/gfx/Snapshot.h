#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/window/Image.h"
#include "platform/window/PngFile.h"

namespace gfxtest {

// With PELOTON_SNAPSHOT_DIR set, writes pixels read back from a target (bottom row first)
// there as `name`.png, to look at what a test drew.
inline void SaveSnapshot(const std::string& name, const std::vector<uint8_t>& bottomUp,
                         glm::ivec2 size) {
  const char* dir = std::getenv("PELOTON_SNAPSHOT_DIR");
  if (!dir || !*dir) return;
  platform::Image image;
  image.size = size;
  image.rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(size.x) * 4;
  for (int y = 0; y < size.y; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                image.rgba.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)));
  platform::WritePng(std::filesystem::path(dir) / (name + ".png"), image);
}

}  // namespace gfxtest

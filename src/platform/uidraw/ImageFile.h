#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// A decoded image: RGBA, 4 bytes a pixel, top row first (as the file stores it; the UI's
// texture coordinates count rows from the top too).
struct ImageFile {
  glm::ivec2 size{0};
  std::vector<uint8_t> rgba;
};

// Reads a PNG (or any format stb_image knows). Throws std::runtime_error naming the file and
// the reason when it is missing or cannot be decoded.
ImageFile ReadImageFile(const std::filesystem::path& file);

}  // namespace platform

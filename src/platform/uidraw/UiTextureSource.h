#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace platform {

// An image as the painter knows it: a texture name for the batches and its size in pixels;
// `error` says why it could not be had (id 0 then).
struct UiTexture {
  uint32_t id = 0;
  glm::ivec2 size{0};
  std::string error;
};

// Where the painter gets its textures: the drawer's GL textures, or a test's stand-in that
// records what was asked for without a GPU.
class UiTextureSource {
 public:
  virtual ~UiTextureSource() = default;
  // The glyph atlas's texture; flat colours sample its white block.
  virtual uint32_t glyphTexture() const = 0;
  // The image file at `path` under content/, read once and kept; a failed read is kept too,
  // so a missing file is not read again every frame.
  virtual const UiTexture& Image(const std::string& path) = 0;
};

}  // namespace platform

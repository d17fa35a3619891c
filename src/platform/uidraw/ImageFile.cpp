#include "platform/uidraw/ImageFile.h"

#include <stdexcept>
#include <string>

// Kept to this file, so another module's copy of stb_image cannot clash with this one.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO_WARNINGS
#include <stb_image.h>

namespace platform {

ImageFile ReadImageFile(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file))
    throw std::runtime_error("image file not found: " + file.string());
  int w = 0;
  int h = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!pixels)
    throw std::runtime_error("image file " + file.string() +
                             " cannot be read: " + stbi_failure_reason());
  ImageFile image;
  image.size = {w, h};
  image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace platform

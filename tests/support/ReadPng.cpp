#include "support/ReadPng.h"

// Private to this file, so an engine module may embed its own copy of the reader.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace testsupport {

platform::Image ReadPng(const std::filesystem::path& path) {
  platform::Image image;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) return image;
  image.size = {w, h};
  image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace testsupport

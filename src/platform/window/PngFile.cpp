/*
 * Turns a picture into PNG bytes wholly in memory, then puts them on disk, so a bad image or an
 * encoder failure throws before any file is created. Once the temporary file exists, a failed
 * write, close or rename removes it before Fail throws, and an existing picture at the target
 * stays until the rename replaces it.
 */
#include "platform/window/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

// The writer's functions stay private to this file, so another module may embed its own copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform {

namespace {

// Appends rather than assigns, so the output is right however many pieces the encoder hands over;
// `context` must be the byte vector given to the encoder.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& why) {
  throw std::runtime_error("cannot write \"" + path.string() + "\": " + why);
}

}  // namespace

void WritePng(const std::filesystem::path& path, const Image& image) {
  if (image.empty()) Fail(path, "the image is empty");
  if (image.rgba.size() != static_cast<size_t>(image.size.x) * image.size.y * 4)
    Fail(path, "the image's pixels do not match its size");

  // The frame's alpha is whatever the drawing left there; a screenshot is opaque.
  std::vector<unsigned char> rgb(static_cast<size_t>(image.size.x) * image.size.y * 3);
  for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
    rgb[j] = image.rgba[i];
    rgb[j + 1] = image.rgba[i + 1];
    rgb[j + 2] = image.rgba[i + 2];
  }
  std::vector<unsigned char> png;
  // The last argument is the row stride: rows are packed, so 540 pixels take 1620 bytes.
  if (!stbi_write_png_to_func(AppendBytes, &png, image.size.x, image.size.y, 3, rgb.data(),
                              image.size.x * 3))
    Fail(path, "the PNG encoder failed");

  const std::filesystem::path temp =
      path.string() + ".tmp-" + std::to_string(static_cast<long>(getpid()));
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) Fail(path, std::strerror(errno));
  // The order matters: fflush hands the buffered bytes to the system, and only then can fsync push
  // them to the disk.
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() &&
                       std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  // Saved now because fclose may overwrite errno.
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    Fail(path, std::strerror(written ? errno : writeError));
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    Fail(path, error.message());
  }
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform::gl {

// An offscreen target: an RGBA8 colour buffer and a 24-bit depth buffer of one size. Tests
// draw into it and read pixels back; it is also how a frame can be drawn at a size other
// than the window's. Throws GlError when GL reports it incomplete.
// Move-only; needs a current context for construction and destruction.
class Framebuffer {
 public:
  explicit Framebuffer(glm::ivec2 size);
  ~Framebuffer();
  Framebuffer(Framebuffer&& other) noexcept;
  Framebuffer& operator=(Framebuffer&& other) noexcept;
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  glm::ivec2 size() const { return size_; }
  // Draws go here, over the whole buffer, until another framebuffer is bound.
  void Bind() const;
  // Back to the window's buffer.
  static void BindDefault();

  // Bottom row first, 4 bytes a pixel.
  std::vector<uint8_t> ReadPixels() const;

 private:
  void Release();

  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  glm::ivec2 size_;
};

// The RGBA of the pixel (x, y), origin at the bottom left, in pixels read by ReadPixels or
// ReadBoundPixels with `width` pixels a row; throws std::out_of_range outside the image.
glm::u8vec4 PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y);

// Reads the bound framebuffer's pixels in a rectangle, bottom row first, 4 bytes a pixel.
std::vector<uint8_t> ReadBoundPixels(glm::ivec2 origin, glm::ivec2 size);

}  // namespace platform::gl

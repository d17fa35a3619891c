/*
 * Owns an offscreen framebuffer with its colour and depth renderbuffers, and reads pixels back
 * into plain byte vectors. An id of 0 means nothing is owned, so Release can run on a moved-from
 * object or more than once. Call Bind before drawing; ReadPixels selects its own source, and
 * PixelAt then works on the returned bytes without GL.
 */
#include "platform/gl/Framebuffer.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <epoxy/gl.h>

#include "platform/gl/GlError.h"

namespace platform::gl {

Framebuffer::Framebuffer(glm::ivec2 size) : size_(size) {
  // Checked before any GL object exists, so this throw has nothing to free.
  if (size.x <= 0 || size.y <= 0)
    throw std::invalid_argument("a framebuffer needs a positive size, got " +
                                std::to_string(size.x) + "x" + std::to_string(size.y));
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  // The new framebuffer stays bound after construction, but the viewport is not set until Bind.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // A constructor that throws never gets its destructor run, so the objects must be freed here.
    Release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    throw GlError("offscreen framebuffer incomplete (status " + std::to_string(status) + ")");
  }
}

Framebuffer::~Framebuffer() {
  Release();
}

Framebuffer::Framebuffer(Framebuffer&& other) noexcept
    : framebuffer_(std::exchange(other.framebuffer_, 0)),
      color_(std::exchange(other.color_, 0)),
      depth_(std::exchange(other.depth_, 0)),
      size_(other.size_) {}

Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept {
  if (this != &other) {
    // Frees this object's own buffers first; overwriting the ids would leak them.
    Release();
    framebuffer_ = std::exchange(other.framebuffer_, 0);
    color_ = std::exchange(other.color_, 0);
    depth_ = std::exchange(other.depth_, 0);
    size_ = other.size_;
  }
  return *this;
}

void Framebuffer::Release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) glDeleteRenderbuffers(1, &color_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
}

void Framebuffer::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The viewport belongs to the context, not the framebuffer. BindDefault does not put it back, so
  // the caller must set it for the window.
  glViewport(0, 0, size_.x, size_.y);
}

void Framebuffer::BindDefault() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> Framebuffer::ReadPixels() const {
  // Changes only the read binding and leaves it changed; draws keep going where they went.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  return ReadBoundPixels({0, 0}, size_);
}

std::vector<uint8_t> ReadBoundPixels(glm::ivec2 origin, glm::ivec2 size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  // Rows must be packed tightly to fit the vector: an alignment of 8 would pad a 3-pixel row from
  // 12 bytes to 16 and write past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(origin.x, origin.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

glm::u8vec4 PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. Negative coordinates wrap to
  // other values here, but are rejected before the index is used.
  const size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  // The width needs its own test: x equal to width would otherwise read the first pixel of the
  // next row.
  if (x < 0 || y < 0 || x >= width || at + 3 >= rgba.size())
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside the image");
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace platform::gl

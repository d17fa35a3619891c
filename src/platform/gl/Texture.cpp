/*
 * Creates 2D textures with 8-bit channels and uploads pixels to them. The constructor records size
 * and format, which Update later uses to check its rectangle and to choose the pixel layout. Both
 * bind on whichever texture unit is active and leave the texture bound and the unpack alignment at
 * 1, so code that relies on other values must set them again.
 */
#include "platform/gl/Texture.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <epoxy/gl.h>

namespace platform::gl {
namespace {

GLenum PixelFormat(Texture::Format f) {
  return f == Texture::Format::Rgba8 ? GL_RGBA : GL_RED;
}
GLint InternalFormat(Texture::Format f) {
  return f == Texture::Format::Rgba8 ? GL_RGBA8 : GL_R8;
}

std::string Describe(glm::ivec2 v) {
  return std::to_string(v.x) + "x" + std::to_string(v.y);
}

}  // namespace

Texture::Texture(glm::ivec2 size, Format format, const void* pixels, Filter filter)
    : size_(size), format_(format) {
  if (size.x <= 0 || size.y <= 0)
    throw std::invalid_argument("a texture needs a positive size, got " + Describe(size));
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Single-channel rows of odd widths are not 4-byte aligned.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // With null `pixels` the storage is allocated but its contents stay undefined until Update fills
  // them.
  glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat(format), size.x, size.y, 0, PixelFormat(format),
               GL_UNSIGNED_BYTE, pixels);
  const GLint f = filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
  // GL's default minifying filter reads mipmaps. Only level 0 exists here, so without this line
  // the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::~Texture() {
  Release();
}

Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), size_(other.size_), format_(other.format_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = std::exchange(other.id_, 0);
    size_ = other.size_;
    format_ = other.format_;
  }
  return *this;
}

void Texture::Release() {
  if (id_ != 0) glDeleteTextures(1, &id_);
  id_ = 0;
}

void Texture::Bind(int unit) const {
  // Unit names are consecutive, so unit 2 gives GL_TEXTURE2. The unit stays active afterwards.
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

void Texture::Update(glm::ivec2 origin, glm::ivec2 size, const void* pixels) {
  // A rectangle may touch the far edge: in a 64x64 texture a 16x16 update fits at 48x48 and throws
  // at 49x48.
  if (origin.x < 0 || origin.y < 0 || size.x < 0 || size.y < 0 || origin.x + size.x > size_.x ||
      origin.y + size.y > size_.y)
    throw std::out_of_range("texture update of " + Describe(size) + " at " + Describe(origin) +
                            " does not fit a " + Describe(size_) + " texture");
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, origin.x, origin.y, size.x, size.y, PixelFormat(format_),
                  GL_UNSIGNED_BYTE, pixels);
}

}  // namespace platform::gl

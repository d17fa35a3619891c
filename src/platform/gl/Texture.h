#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace platform::gl {

// A 2D texture. Rgba8 for images, R8 for single-channel data such as a glyph atlas (the
// shader reads its value from .r). Rows are tightly packed, bottom row first as GL expects.
// Move-only; needs a current context for construction and destruction.
class Texture {
 public:
  enum class Format { Rgba8, R8 };
  enum class Filter { Nearest, Linear };

  Texture(glm::ivec2 size, Format format, const void* pixels = nullptr,
          Filter filter = Filter::Linear);
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  unsigned id() const { return id_; }
  glm::ivec2 size() const { return size_; }
  Format format() const { return format_; }

  // Binds to texture unit `unit`.
  void Bind(int unit = 0) const;
  // Replaces a rectangle of the texture; throws std::out_of_range when it does not fit.
  void Update(glm::ivec2 origin, glm::ivec2 size, const void* pixels);

 private:
  void Release();

  unsigned id_ = 0;
  glm::ivec2 size_;
  Format format_;
};

}  // namespace platform::gl

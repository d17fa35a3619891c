#pragma once

#include <cstddef>

namespace platform::gl {

class Buffer;

// How one attribute reads its buffer: `components` floats (or integers when `integer`)
// every `stride` bytes from `offset`. A `divisor` of 1 advances it once per instance instead
// of once per vertex.
struct Attribute {
  unsigned location = 0;
  int components = 3;
  size_t stride = 0;
  size_t offset = 0;
  unsigned divisor = 0;
  bool normalizedBytes = false;  // unsigned bytes read as 0..1 (colours) instead of floats
};

// A vertex array object: which buffers feed which attribute locations, and the index buffer.
// The buffers are not owned; they must outlive the draws made with this array.
// Move-only; needs a current context for construction and destruction.
class VertexArray {
 public:
  VertexArray();
  ~VertexArray();
  VertexArray(VertexArray&& other) noexcept;
  VertexArray& operator=(VertexArray&& other) noexcept;
  VertexArray(const VertexArray&) = delete;
  VertexArray& operator=(const VertexArray&) = delete;

  unsigned id() const { return id_; }
  void Bind() const;
  static void Unbind();

  // Binds this array; leaves it bound.
  void SetAttribute(const Buffer& vertices, const Attribute& attribute);
  // A mat4 takes four consecutive locations from `firstLocation`, one column each.
  void SetMatrixAttribute(const Buffer& vertices, unsigned firstLocation, size_t stride,
                          size_t offset, unsigned divisor);
  void SetIndices(const Buffer& indices);

 private:
  void Release();

  unsigned id_ = 0;
};

}  // namespace platform::gl

#pragma once

#include <cstddef>
#include <vector>

namespace platform::gl {

// A GL buffer object: vertices, indices or per-instance data. Upload replaces the contents;
// a buffer that is refilled every frame (instances) is made Stream, so the driver can hand
// out fresh storage instead of waiting for the last frame's draws to finish reading it.
// Move-only; needs a current context for construction and destruction.
class Buffer {
 public:
  enum class Kind { Vertex, Index };
  enum class Usage { Static, Stream };

  explicit Buffer(Kind kind, Usage usage = Usage::Static);
  ~Buffer();
  Buffer(Buffer&& other) noexcept;
  Buffer& operator=(Buffer&& other) noexcept;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  unsigned id() const { return id_; }
  Kind kind() const { return kind_; }
  // Bytes last uploaded.
  size_t size() const { return size_; }
  // Bytes of storage GL holds (never less than size()).
  size_t capacity() const { return capacity_; }

  void Bind() const;
  // Leaves a vertex buffer bound to its target; an index buffer is uploaded without touching
  // the bound vertex array (whose index binding it would change): attach it with
  // VertexArray::SetIndices.
  void Upload(const void* data, size_t bytes);
  template <class T>
  void Upload(const std::vector<T>& items) {
    Upload(items.data(), items.size() * sizeof(T));
  }

 private:
  void Release();

  unsigned id_ = 0;
  Kind kind_;
  Usage usage_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace platform::gl

#include "platform/gl/Buffer.h"

#include <utility>

#include <epoxy/gl.h>

namespace platform::gl {
namespace {

GLenum Target(Buffer::Kind kind) {
  return kind == Buffer::Kind::Vertex ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
}

}  // namespace

Buffer::Buffer(Kind kind, Usage usage) : kind_(kind), usage_(usage) {
  glGenBuffers(1, &id_);
}

Buffer::~Buffer() {
  Release();
}

Buffer::Buffer(Buffer&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      kind_(other.kind_),
      usage_(other.usage_),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

Buffer& Buffer::operator=(Buffer&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = std::exchange(other.id_, 0);
    kind_ = other.kind_;
    usage_ = other.usage_;
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void Buffer::Release() {
  if (id_ != 0) glDeleteBuffers(1, &id_);
  id_ = 0;
}

void Buffer::Bind() const {
  glBindBuffer(Target(kind_), id_);
}

void Buffer::Upload(const void* data, size_t bytes) {
  // The index binding belongs to the bound vertex array: uploading through it would
  // re-point whichever array happens to be bound at our buffer.
  GLint boundArray = 0;
  if (kind_ == Kind::Index) {
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    glBindVertexArray(0);
  }
  Bind();
  const GLenum target = Target(kind_);
  if (usage_ == Usage::Static || bytes > capacity_) {
    // Grow by half again, so a slowly growing instance count reallocates rarely.
    const size_t storage = usage_ == Usage::Static ? bytes : bytes + bytes / 2;
    glBufferData(target, static_cast<GLsizeiptr>(storage), nullptr,
                 usage_ == Usage::Static ? GL_STATIC_DRAW : GL_STREAM_DRAW);
    capacity_ = storage;
  } else {
    // Orphan the old storage: the driver keeps it for draws still in flight.
    glBufferData(target, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  size_ = bytes;
  if (kind_ == Kind::Index) glBindVertexArray(static_cast<GLuint>(boundArray));
}

}  // namespace platform::gl

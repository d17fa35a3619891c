/*
 * Records in a vertex array object how buffers feed attribute locations. The setters bind this
 * array first and the buffer second, because GL stores attribute and index state in the array
 * bound at that moment; later, Bind alone brings the setup back. The array stays bound after a
 * setter, so an index buffer bound next would replace this one's unless Unbind comes first.
 */
#include "platform/gl/VertexArray.h"

#include <cstdint>
#include <utility>

#include <epoxy/gl.h>

#include "platform/gl/Buffer.h"

namespace platform::gl {
namespace {

// With a buffer bound, GL takes the pointer parameter as a byte offset into it, hence the cast.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

}  // namespace

VertexArray::VertexArray() {
  glGenVertexArrays(1, &id_);
}

VertexArray::~VertexArray() {
  Release();
}

VertexArray::VertexArray(VertexArray&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

VertexArray& VertexArray::operator=(VertexArray&& other) noexcept {
  if (this != &other) {
    Release();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void VertexArray::Release() {
  if (id_ != 0) glDeleteVertexArrays(1, &id_);
  id_ = 0;
}

void VertexArray::Bind() const {
  glBindVertexArray(id_);
}

void VertexArray::Unbind() {
  glBindVertexArray(0);
}

void VertexArray::SetAttribute(const Buffer& vertices, const Attribute& a) {
  Bind();
  vertices.Bind();
  glEnableVertexAttribArray(a.location);
  if (a.normalizedBytes) {
    glVertexAttribPointer(a.location, a.components, GL_UNSIGNED_BYTE, GL_TRUE,
                          static_cast<GLsizei>(a.stride), Offset(a.offset));
  } else {
    glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(a.stride), Offset(a.offset));
  }
  glVertexAttribDivisor(a.location, a.divisor);
}

void VertexArray::SetMatrixAttribute(const Buffer& vertices, unsigned firstLocation, size_t stride,
                                     size_t offset, unsigned divisor) {
  for (unsigned column = 0; column < 4; ++column) {
    // Columns lie 16 bytes apart: from location 3 and offset 0, column 2 goes to location 5 at
    // byte 32.
    SetAttribute(vertices, Attribute{firstLocation + column, 4, stride,
                                     offset + column * 4 * sizeof(float), divisor, false});
  }
}

void VertexArray::SetIndices(const Buffer& indices) {
  Bind();
  indices.Bind();  // recorded in the bound array
}

}  // namespace platform::gl

/*
 * Keeps vertices, triangle indices and normals consistent with one another and counts changes in
 * revision_. SetTriangles and SetNormals check against the current vertices before storing, so
 * vertices go in first and a throw leaves the mesh as it was. bounds() compares boundsRevision_
 * with revision_ to tell whether its cached box still holds.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

// Starts at the source's revision so that the assignment moves past it: from a source at 5, both
// end at 6.
Mesh::Mesh(Mesh&& other) noexcept : revision_(other.revision_) {
  *this = std::move(other);
}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  // Copying first means a failed allocation leaves this mesh untouched, and the copy carries
  // other's revision into the move below.
  Mesh copy(other);
  return *this = std::move(copy);
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this == &other) return *this;
  // Revisions 3 and 7 give 8, a number neither mesh had before.
  const uint64_t next = std::max(revision_, other.revision_) + 1;
  vertices_ = std::move(other.vertices_);
  triangles_ = std::move(other.triangles_);
  normals_ = std::move(other.normals_);
  revision_ = next;
  boundsRevision_ = ~uint64_t{0};
  // What is left behind is empty, and says so to whoever drew it.
  other.vertices_.clear();
  other.triangles_.clear();
  other.normals_.clear();
  ++other.revision_;
  other.boundsRevision_ = ~uint64_t{0};
  return *this;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  normals_.resize(vertices_.size(), glm::vec3(0));
  // Only the upper end needs a check, as SetTriangles refuses negative indices.
  for (int index : triangles_) {
    if (index >= static_cast<int>(vertices_.size())) {
      // Clearing invalidates this loop's iterators, so the break must follow.
      triangles_.clear();
      break;
    }
  }
  ++revision_;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("mesh triangles: " + std::to_string(triangles.size()) +
                                " indices is not a multiple of 3");
  for (int index : triangles)
    if (index < 0 || index >= static_cast<int>(vertices_.size()))
      throw std::invalid_argument("mesh triangles: index " + std::to_string(index) +
                                  " outside the " + std::to_string(vertices_.size()) + " vertices");
  triangles_ = std::move(triangles);
  ++revision_;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  if (normals.size() != vertices_.size())
    throw std::invalid_argument("mesh normals: " + std::to_string(normals.size()) +
                                " normals for " + std::to_string(vertices_.size()) + " vertices");
  normals_ = std::move(normals);
  ++revision_;
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> sums(vertices_.size(), glm::vec3(0));
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // The cross product's length is twice the triangle's area: larger faces weigh more.
    const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (glm::vec3& n : sums) {
    const float length = glm::length(n);
    // A vertex without triangles, or whose faces cancel out, has length 0, and dividing would give
    // NaN.
    n = length > 0 ? n / length : glm::vec3(0);
  }
  normals_ = std::move(sums);
  ++revision_;
}

Bounds Mesh::bounds() const {
  if (boundsRevision_ == revision_) return bounds_;
  bounds_ = {};
  if (!vertices_.empty()) {
    // Starts from a real vertex, so the box does not stretch to the origin.
    bounds_ = Bounds{vertices_[0], glm::vec3(0)};
    for (const glm::vec3& v : vertices_) bounds_.Encapsulate(v);
  }
  boundsRevision_ = revision_;
  return bounds_;
}

}  // namespace platform

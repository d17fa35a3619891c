#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/MathUtil.h"

namespace platform {

// A triangle mesh made or changed while the game runs: vertices, three vertex indices per
// triangle, one normal per vertex. Every write bumps `revision()`, so whoever uploads the mesh
// to a GPU copies it again only after it changed.
class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh& other) = default;
  Mesh(Mesh&& other) noexcept;
  // Assigning is a write too: the revision moves past both meshes' revisions, so a mesh
  // replaced by another (say, a grid built elsewhere) is never taken for its old contents.
  Mesh& operator=(const Mesh& other);
  Mesh& operator=(Mesh&& other) noexcept;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  uint64_t revision() const { return revision_; }

  // A new vertex count keeps the normals of the vertices that remain (new ones get zero)
  // and drops the triangles when one of them names a vertex that is gone, so the mesh never
  // holds an index past its vertices.
  void SetVertices(std::vector<glm::vec3> vertices);
  // Throws std::invalid_argument unless the count is a multiple of three and every index
  // names a vertex.
  void SetTriangles(std::vector<int> triangles);
  // Throws std::invalid_argument unless there is one normal per vertex.
  void SetNormals(std::vector<glm::vec3> normals);
  // Each vertex's normal becomes the normalised sum of the normals of the triangles that use
  // it, weighted by their area; a vertex no triangle uses gets zero.
  void RecalculateNormals();

  // The box around the vertices (empty at the origin for no vertices). Worked out once per
  // revision: the renderer asks for it every frame to cull the mesh.
  Bounds bounds() const;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
  std::vector<glm::vec3> normals_;
  uint64_t revision_ = 0;
  mutable Bounds bounds_;
  mutable uint64_t boundsRevision_ = ~uint64_t{0};
};

}  // namespace platform

/*
 * Supplies a mesh that code can change and builds flat grids for it. On creation a positive
 * gridCells fills the mesh, then the holder announces itself to a MeshRenderer already on the
 * object, so either component may come first.
 */
#include "platform/render/MeshHolder.h"

#include <stdexcept>

#include "platform/content/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

void MeshHolder::SetMesh(std::shared_ptr<Mesh> mesh) {
  if (!mesh) throw std::invalid_argument("MeshHolder::SetMesh: mesh");
  mesh_ = std::move(mesh);
}

void MeshHolder::OnCreate() {
  // Assigns into the existing Mesh instead of replacing the pointer, so whoever shares it sees the
  // grid and a higher revision.
  if (gridCells > 0) *mesh_ = MakeGridMesh(gridCells, gridSize);
  // A renderer enabled before this holder existed did not find it then.
  if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->AttachHolder(*this);
}

Mesh MakeGridMesh(int cells, glm::vec2 size) {
  if (cells < 1) throw std::invalid_argument("MakeGridMesh: cells must be 1 or more");
  const int side = cells + 1;
  std::vector<glm::vec3> vertices;
  vertices.reserve(static_cast<size_t>(side) * side);
  // For 2 cells and size 1 the coordinates are -0.5, 0 and 0.5; the cast to float avoids integer
  // division.
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i)
      vertices.emplace_back((static_cast<float>(i) / cells - 0.5f) * size.x,
                            (static_cast<float>(j) / cells - 0.5f) * size.y, 0.0f);
  std::vector<int> triangles;
  triangles.reserve(static_cast<size_t>(cells) * cells * 6);
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      // With 2 cells, side is 3, and the cell at i = 0, j = 1 has corners 3, 4, 6 and 7.
      const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
      // Wound so that the face's cross product points toward -Z, at the 2D camera.
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
  }
  Mesh mesh;
  // Vertices must go first: the other two setters check against their count.
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
  mesh.SetNormals(std::vector<glm::vec3>(mesh.vertices().size(), glm::vec3(0, 0, -1)));
  return mesh;
}

void RegisterMeshHolder() {
  RegisterComponent<MeshHolder>("MeshHolder")
      .Field("gridCells", &MeshHolder::gridCells, 0, 256)
      // As a transform's own bounds.
      .Field("gridSize", &MeshHolder::gridSize, 0, 1e5);
}

}  // namespace platform

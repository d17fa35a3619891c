#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Mesh.h"

namespace platform {

// Holds the object's own mesh, one that code builds or changes while the game runs; the
// MeshRenderer on the same object draws it in place of a named mesh. Content can start it as
// a flat grid in the object's XY plane (facing -Z, the 2D camera's way), for tools that bend
// a mesh.
class MeshHolder : public Component {
 public:
  // Cells along each side of the starting grid; 0 starts with no mesh.
  int gridCells = 0;
  glm::vec2 gridSize{1, 1};

  // The mesh to draw and to change; never null. Several holders may share one mesh.
  Mesh& mesh() { return *mesh_; }
  const Mesh& mesh() const { return *mesh_; }
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh);

  void OnCreate() override;

 private:
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

// A grid of cells x cells quads of the given size, centred on the origin in the XY plane,
// normals toward -Z; vertex (i, j) is at index j * (cells + 1) + i.
Mesh MakeGridMesh(int cells, glm::vec2 size);

// Makes MeshHolder loadable from content (type "MeshHolder": gridCells, gridSize).
void RegisterMeshHolder();

}  // namespace platform

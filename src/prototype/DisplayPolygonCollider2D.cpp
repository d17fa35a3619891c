/*
 * Keeps a filled mesh in step with the outline of a polygon collider. OnFrame compares the
 * collider's points with those of its last build and calls Generate when they differ. OnStart
 * builds without recording the points, so the first frame builds once more and stores them.
 */
#include "prototype/DisplayPolygonCollider2D.h"

#include <memory>

#include "gui/RequireComponent.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"
#include "prototype/Triangulator.h"

using Tolvane::GUI::RequireComponent;

void DisplayPolygonCollider2D::OnStart() {
  Generate();
}

void DisplayPolygonCollider2D::OnFrame() {
  const auto& points =
      RequireComponent<platform::PolygonCollider2D>(*this, "PolygonCollider2D").points();
  // Exact comparison: any moved point rebuilds, and a still outline costs one pass.
  if (oldPoints && *oldPoints == points) return;
  Generate();
  // Stored after the build, so if Generate throws, the next frame tries again.
  oldPoints = points;
}

void DisplayPolygonCollider2D::Generate() {
  const auto& collider = RequireComponent<platform::PolygonCollider2D>(*this, "PolygonCollider2D");
  auto& holder = RequireComponent<platform::MeshHolder>(*this, "MeshHolder");
  auto& renderer = RequireComponent<platform::MeshRenderer>(*this, "MeshRenderer");
  const std::vector<glm::vec2>& points = collider.points();
  std::vector<glm::vec3> vertices;
  vertices.reserve(points.size());
  // One vertex per point in the same order, because the triangle indices refer to positions in
  // `points`.
  for (const glm::vec2& p : points) vertices.emplace_back(p, 0.0f);
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(Tolvane::Helpers::Triangulator::Triangulate(points));
  // Needs the vertices and triangles in place, since normals are derived from both.
  mesh->RecalculateNormals();
  holder.SetMesh(std::move(mesh));
  // Assigned with each build, so a material changed in between shows from the next rebuild on.
  renderer.material = material;
}

#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

// Shows the shape of the PolygonCollider2D on its object: a filled mesh through the
// collider's points, cut by the Triangulator, handed to the object's MeshHolder and drawn by
// its MeshRenderer with `material`. The mesh is rebuilt whenever the points change.
class DisplayPolygonCollider2D : public platform::Component {
 public:
  // The points the current mesh was built from; absent until the first frame.
  std::optional<std::vector<glm::vec2>> oldPoints;
  platform::Asset<platform::Material> material;

  void OnStart() override;
  void OnFrame() override;

  // Builds a new mesh from the collider's points and gives it to the mesh holder.
  void Generate();
};

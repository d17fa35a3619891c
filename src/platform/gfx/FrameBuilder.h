#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gfx/DrawnTransforms.h"
#include "platform/gfx/PrimitiveMesh.h"
#include "platform/render/Material.h"

namespace platform {
class Camera;
class Engine;
class Mesh;
class MeshRenderer;
}  // namespace platform

namespace platform::gfx {

// Everything drawn with one mesh and one material: one instanced draw.
struct InstanceGroup {
  Primitive mesh = Primitive::Box;
  // A round primitive's detail (RoundSegments): coarser for instances small on screen.
  int detail = 0;
  // A MeshHolder's mesh, drawn in place of the primitive and from both sides (the winding
  // of a mesh made by tools may face either way); null for a primitive's group.
  std::shared_ptr<const Mesh> heldMesh;
  std::shared_ptr<const Material> material;  // null: plain white
  std::vector<glm::mat4> models;
  // Opaque primitive groups: the mean view depth of their instances' far side (the centre's
  // depth plus the bounding radius), by which they are drawn nearest first.
  float order = 0;
};

// One straight piece of a spline's line, drawn as a quad facing the screen.
struct LineSegment {
  glm::vec4 startWidth;  // world position, width in pixels
  glm::vec4 end;         // world position (w unused)
  glm::vec4 color;
};

struct ParticleInstance {
  glm::vec4 centreSize;  // world position, edge length
  glm::vec4 color;
};

// The camera's view of the frame.
struct FrameView {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::mat4 viewProjection{1};
  glm::vec3 position{0};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
};

// The CPU half of a frame: walks the enabled mesh renderers, blob shadows and particle
// systems, places each at its drawn (interpolated) pose, drops what lies outside the view,
// and sorts the rest into instance groups by (mesh, material). No GL here, so it is measured
// and tested on its own; the Renderer uploads and draws what it collected.
class FrameBuilder {
 public:
  // `viewport`: the frame's size in pixels, for its aspect and for how small things look.
  void Build(Engine& engine, const Camera& camera, glm::ivec2 viewport);

  const FrameView& view() const { return view_; }
  // Groups with at least one instance this frame. Opaque primitive groups nearest first (by
  // `order`), then those of held meshes; see-through ones in the order their first member
  // was met.
  const std::vector<const InstanceGroup*>& opaqueGroups() const { return opaque_; }
  const std::vector<const InstanceGroup*>& transparentGroups() const { return transparent_; }
  const std::vector<glm::mat4>& shadows() const { return shadows_; }
  const std::vector<ParticleInstance>& particles() const { return particles_; }
  // Every enabled Spline's line, sample to sample.
  const std::vector<LineSegment>& lines() const { return lines_; }
  // The MeshHolder meshes of every enabled renderer, in view or not: the meshes whose GPU
  // copies are worth keeping. Held until the next Build.
  const std::vector<std::shared_ptr<const Mesh>>& heldMeshes() const { return heldMeshes_; }
  // Mesh renderers skipped as outside the view this frame.
  size_t culledCount() const { return culled_; }

 private:
  InstanceGroup& GroupFor(Primitive mesh, int detail, const Material* material,
                          const std::shared_ptr<const Material>& shared);
  // The detail a round primitive drawn at `model` needs at its size on screen.
  int DetailFor(Primitive mesh, const glm::mat4& model) const;
  // The view depth (clip w) of a point: its distance along the view, for a perspective.
  float DepthOf(const glm::vec4& point) const;
  InstanceGroup& HeldGroupFor(const std::shared_ptr<Mesh>& mesh, const Material* material,
                              const std::shared_ptr<const Material>& shared);
  void CollectMeshes(const glm::vec4 (&planes)[6]);
  // A renderer that draws its MeshHolder's mesh.
  void CollectHeld(const MeshRenderer& renderer, const glm::vec4 (&planes)[6]);
  void CollectShadows();
  void CollectParticles();
  void CollectLines();

  FrameView view_;
  // Pixels a unit at view depth 1 spans on screen (vertically).
  float pixelsAtUnitDepth_ = 0;
  DrawnTransforms drawn_;
  std::vector<std::unique_ptr<InstanceGroup>> groups_;
  // Rebuilt every frame (kept for their storage): a held mesh may go at any time.
  std::vector<std::unique_ptr<InstanceGroup>> heldGroups_;
  size_t heldGroupsUsed_ = 0;
  std::vector<std::shared_ptr<const Mesh>> heldMeshes_;
  std::vector<LineSegment> lines_;
  std::vector<const InstanceGroup*> opaque_;
  std::vector<const InstanceGroup*> transparent_;
  std::vector<glm::mat4> shadows_;
  std::vector<ParticleInstance> particles_;
  std::set<std::string> warnedMeshes_;
  size_t culled_ = 0;
};

// The six planes (inside where dot(plane, (p, 1)) >= 0) of an OpenGL-style view-projection.
void FrustumPlanes(const glm::mat4& viewProjection, glm::vec4 (&planes)[6]);

}  // namespace platform::gfx

#include "platform/gfx/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/BlobShadow.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Spline.h"

namespace platform::gfx {
namespace {

// Lifts shadows off the ground they lie on, so the ground's own depth does not hide them.
constexpr float kShadowLift = 0.02f;
// How far (pixels) a coarser round mesh's outline may stray from the full mesh's: well under
// a pixel's half, so that few pixel centres change sides and none by a visible amount.
constexpr float kMaxOutlineShift = 0.25f;

std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// The primitive's unit box stretched onto the renderer's local bounds.
glm::mat4 FitToBounds(const Bounds& bounds) {
  glm::vec3 size = bounds.size();
  // A flat shape has size 0 on one axis; scale 1 there keeps the matrix invertible.
  for (int axis = 0; axis < 3; ++axis)
    if (size[axis] == 0) size[axis] = 1;
  glm::mat4 fit(1);
  fit[0][0] = size.x;
  fit[1][1] = size.y;
  fit[2][2] = size.z;
  fit[3] = glm::vec4(bounds.center, 1);
  return fit;
}

// The radius of the sphere around a unit box placed by `model`.
float BoundingRadius(const glm::mat4& model) {
  return 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
}

bool SphereVisible(const glm::vec4 (&planes)[6], const glm::vec3& centre, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool SphereVisible(const glm::vec4 (&planes)[6], const glm::mat4& model) {
  return SphereVisible(planes, glm::vec3(model[3]), BoundingRadius(model));
}

}  // namespace

// A point is inside when its clip x, y and z lie between -w and w. For the left side, x >= -w
// becomes dot(row3 + row0, p) >= 0, and the other planes follow the same pattern. glm indexes by
// column first, so the rows are gathered by hand.
void FrustumPlanes(const glm::mat4& m, glm::vec4 (&planes)[6]) {
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes[0] = row3 + row0;
  planes[1] = row3 - row0;
  planes[2] = row3 + row1;
  planes[3] = row3 - row1;
  planes[4] = row3 + row2;
  planes[5] = row3 - row2;
  // With unit normals the dot product is a distance in world units, which SphereVisible compares
  // with a radius.
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
}

void FrameBuilder::Build(Engine& engine, const Camera& camera, glm::ivec2 viewport) {
  const float height = static_cast<float>(std::max(viewport.y, 1));
  view_.view = camera.ViewMatrix();
  view_.projection = camera.ProjectionMatrix(static_cast<float>(viewport.x) / height);
  // Perspective or orthographic: a length l at clip w spans l * projection[1][1] / w of the
  // view's two units of height.
  pixelsAtUnitDepth_ = 0.5f * height * std::abs(view_.projection[1][1]);
  view_.viewProjection = view_.projection * view_.view;
  view_.position = camera.position();
  const glm::quat rotation = glm::normalize(camera.rotation());
  view_.right = rotation * glm::vec3(1, 0, 0);
  view_.up = rotation * glm::vec3(0, 1, 0);

  static const std::vector<Ref<Rigidbody>> kNoBodies;
  const PhysicsWorld* physics = engine.FindPhysicsStepper<PhysicsWorld>();
  drawn_.Begin(physics ? physics->movedBodies() : kNoBodies, engine.time().fixedStepFraction);

  glm::vec4 planes[6];
  FrustumPlanes(view_.viewProjection, planes);
  CollectMeshes(planes);
  CollectShadows();
  CollectParticles();
  CollectLines();
}

InstanceGroup& FrameBuilder::GroupFor(Primitive mesh, int detail, const Material* material,
                                      const std::shared_ptr<const Material>& shared) {
  // Renderers of one object kind tend to come in runs; most lookups hit the last group.
  for (auto& g : groups_)
    if (g->mesh == mesh && g->detail == detail && g->material.get() == material) return *g;
  groups_.push_back(std::make_unique<InstanceGroup>());
  InstanceGroup& g = *groups_.back();
  g.mesh = mesh;
  g.detail = detail;
  g.material = shared;
  return g;
}

float FrameBuilder::DepthOf(const glm::vec4& point) const {
  const glm::mat4& vp = view_.viewProjection;
  return vp[0][3] * point.x + vp[1][3] * point.y + vp[2][3] * point.z + vp[3][3] * point.w;
}

int FrameBuilder::DetailFor(Primitive mesh, const glm::mat4& model) const {
  if (!HasDetails(mesh)) return 0;
  // The radius lies across the axis: x for a wheel, y for a cylinder.
  const int across = mesh == Primitive::Wheel ? 1 : 0;
  const float radius =
      0.5f * std::sqrt(std::max(glm::dot(glm::vec3(model[across]), glm::vec3(model[across])),
                                glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))));
  const float w = DepthOf(model[3]);
  if (w <= 1e-4f) return 0;  // at or behind the camera: as seen up close
  return RoundDetailFor(radius * pixelsAtUnitDepth_ / w, kMaxOutlineShift);
}

InstanceGroup& FrameBuilder::HeldGroupFor(const std::shared_ptr<Mesh>& mesh,
                                          const Material* material,
                                          const std::shared_ptr<const Material>& shared) {
  // Held meshes are few (tools, prototypes); several renderers may share one.
  for (size_t i = 0; i < heldGroupsUsed_; ++i) {
    InstanceGroup& g = *heldGroups_[i];
    if (g.heldMesh == mesh && g.material.get() == material) return g;
  }
  // Groups beyond the used count are left from earlier frames and are taken again before a new one
  // is allocated.
  if (heldGroupsUsed_ == heldGroups_.size())
    heldGroups_.push_back(std::make_unique<InstanceGroup>());
  InstanceGroup& g = *heldGroups_[heldGroupsUsed_++];
  g.heldMesh = mesh;
  g.material = shared;
  g.models.clear();
  return g;
}

void FrameBuilder::CollectHeld(const MeshRenderer& r, const glm::vec4 (&planes)[6]) {
  const MeshHolder* holder = r.holder();
  if (!holder) return;  // its holder was destroyed: nothing to draw
  const std::shared_ptr<Mesh>& mesh = holder->sharedMesh();
  // Listed before the empty and view tests, so a mesh that is out of view still counts as in use.
  heldMeshes_.push_back(mesh);
  if (mesh->triangles().empty()) return;
  const glm::mat4 world = drawn_.WorldOf(r.transform());
  // Culled by the mesh's own box; drawn as it is, in the object's space.
  if (!SphereVisible(planes, world * FitToBounds(mesh->bounds()))) {
    ++culled_;
    return;
  }
  HeldGroupFor(mesh, r.material.get(), r.material.shared()).models.push_back(world);
}

void FrameBuilder::CollectMeshes(const glm::vec4 (&planes)[6]) {
  for (auto& g : groups_) {
    g->models.clear();
    g->order = 0;
  }
  for (size_t i = 0; i < heldGroupsUsed_; ++i) {
    heldGroups_[i]->heldMesh.reset();
    heldGroups_[i]->material.reset();
  }
  heldGroupsUsed_ = 0;
  heldMeshes_.clear();
  culled_ = 0;
  InstanceGroup* last = nullptr;
  for (const MeshRenderer* r : MeshRenderer::Enabled()) {
    if (r->drawsHeldMesh()) {
      CollectHeld(*r, planes);
      continue;
    }
    const auto primitive = FindPrimitive(r->mesh);
    if (!primitive) {
      if (warnedMeshes_.insert(r->mesh).second)
        Log::Warning("MeshRenderer on \"" + PathOf(r->gameObject()) + "\": unknown mesh \"" +
                     r->mesh + "\" (not drawn)");
      continue;
    }
    const Material* material = r->material.get();
    const glm::mat4 model = drawn_.WorldOf(r->transform()) * FitToBounds(r->localBounds);
    const float radius = BoundingRadius(model);
    if (!SphereVisible(planes, glm::vec3(model[3]), radius)) {
      ++culled_;
      continue;
    }
    const int detail = DetailFor(*primitive, model);
    if (!last || last->mesh != *primitive || last->detail != detail ||
        last->material.get() != material)
      last = &GroupFor(*primitive, detail, material, r->material.shared());
    last->models.push_back(model);
    last->order += DepthOf(model[3]) + radius;
  }
  opaque_.clear();
  transparent_.clear();
  auto sort = [this](const InstanceGroup& g) {
    if (g.models.empty()) return;
    const bool seeThrough = g.material && g.material->mainColor().a < 1.0f;
    (seeThrough ? transparent_ : opaque_).push_back(&g);
  };
  for (const auto& g : groups_) {
    if (!g->models.empty()) g->order /= static_cast<float>(g->models.size());
    sort(*g);
  }
  // Nearest first, so that the depth test turns away what lies behind before it is shaded:
  // groups by where their instances end, on average, seen from the camera. Small things on
  // the road (a car's cabin, then its body, then its wheels below it) come before the road,
  // which reaches far and comes before the ground that reaches farther still.
  std::stable_sort(
      opaque_.begin(), opaque_.end(),
      [](const InstanceGroup* a, const InstanceGroup* b) { return a->order < b->order; });
  for (size_t i = 0; i < heldGroupsUsed_; ++i) sort(*heldGroups_[i]);
}

void FrameBuilder::CollectShadows() {
  shadows_.clear();
  for (const BlobShadow* s : BlobShadow::Enabled()) {
    const glm::mat4 world = drawn_.WorldOf(s->transform());
    const glm::vec3 forward(world[2]);
    // Only the heading turns the shadow: it stays flat on the ground when the car tips.
    glm::vec3 along(forward.x, 0, forward.z);
    const float length = glm::length(along);
    // An object pointing straight up or down has no heading, and dividing by a length near zero
    // would spoil the matrix, so world z stands in. Otherwise a flattened forward of (3, 0, 4)
    // gives along (0.6, 0, 0.8) and across (0.8, 0, -0.6).
    along = length > 1e-4f ? along / length : glm::vec3(0, 0, 1);
    const glm::vec3 across(along.z, 0, -along.x);
    glm::mat4 m(1);
    // The plane has no height, so its y column is free: its w carries the opacity.
    m[1] = glm::vec4(0, 0, 0, s->opacity);
    m[0] = glm::vec4(across * s->size.x, 0);
    m[2] = glm::vec4(along * s->size.y, 0);
    // With the default drop of 0.3 the shadow lies 0.28 below the object's origin.
    m[3] = glm::vec4(glm::vec3(world[3]) + glm::vec3(0, kShadowLift - s->drop, 0), 1);
    shadows_.push_back(m);
  }
}

void FrameBuilder::CollectParticles() {
  particles_.clear();
  for (const ParticleSystem* ps : ParticleSystem::Enabled()) {
    for (const Particle& p : ps->particles())
      particles_.push_back({glm::vec4(ps->WorldPosition(p), p.size), p.color});
  }
}

void FrameBuilder::CollectLines() {
  lines_.clear();
  for (const Spline* spline : Spline::Enabled()) {
    if (spline->width <= 0 || spline->color.a <= 0) continue;
    const std::vector<glm::vec3> samples = spline->SampleWorld();
    // Five samples give four segments. Adding 1 on the left, rather than subtracting from the
    // unsigned size, makes an empty list give none.
    for (size_t k = 0; k + 1 < samples.size(); ++k)
      lines_.push_back(
          {glm::vec4(samples[k], spline->width), glm::vec4(samples[k + 1], 1), spline->color});
  }
}

}  // namespace platform::gfx

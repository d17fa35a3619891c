/*
 * Stores an inverse-distance weight for each pair of vertex and control point, then displaces the
 * mesh's vertices by the weighted movement of those points. CalculateWeights takes the snapshot
 * (weights, original points, original vertices) that DeformMesh reads, so it has to succeed first.
 * OnStart and OnFrame reach it through RecalculateIfStale, which holds back repeats of a failed
 * attempt; OnFrame then asks WhyNotDeformable and either warns or deforms. The three snapshot
 * arrays belong together, and their sizes are checked against the live mesh and children before
 * use.
 */
#include "prototype/WarpPointDeform.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"

namespace Tolvane {
namespace {

// 1 / distance^power, worked out in double so that only a weight past float's range becomes
// infinite; a point on the vertex (distance 0) always is.
float InverseDistanceWeight(float distance, float power) {
  if (distance == 0) return std::numeric_limits<float>::infinity();
  const double weight = 1.0 / std::pow(static_cast<double>(distance), static_cast<double>(power));
  // The negated comparison sends NaN here as well. For example, distance 1e-20 with power 2 gives
  // 1e40, past float's maximum of about 3.4e38, so the point counts as lying on the vertex.
  if (!(weight <= std::numeric_limits<float>::max())) return std::numeric_limits<float>::infinity();
  return static_cast<float>(weight);
}

std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<glm::vec3> WarpPointDeform::ControlPoints() const {
  const platform::MeshHolder* holder = target.get();
  if (!holder) return {};
  const platform::Transform& space = holder->transform();
  std::vector<glm::vec3> points;
  points.reserve(transform().childCount());
  for (const platform::Transform* child : transform().children())
    points.push_back(space.InverseTransformPoint(child->position()));
  return points;
}

bool WarpPointDeform::IsDirty() const {
  const platform::MeshHolder* holder = target.get();
  return isDirty || !holder || holder->mesh().vertices().size() != originalVertices.size() ||
         transform().childCount() != originalPointsPositions.size();
}

void WarpPointDeform::CalculateWeights() {
  if (!isDirty) return;
  const platform::MeshHolder* holder = target.get();
  if (!holder || transform().childCount() == 0) throw std::runtime_error("");
  std::vector<glm::vec3> points = ControlPoints();
  std::vector<glm::vec3> vertices = holder->mesh().vertices();
  std::vector<float> table(vertices.size() * points.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    for (size_t j = 0; j < points.size(); ++j)
      table[i * points.size() + j] =
          InverseDistanceWeight(glm::distance(points[j], vertices[i]), power);
  // Everything is built in locals first, so an exception above leaves the previous snapshot whole.
  weights = std::move(table);
  originalPointsPositions = std::move(points);
  originalVertices = std::move(vertices);
  isDirty = false;
  warnedWhy_.clear();
}

std::string WarpPointDeform::WhyNotDeformable() const {
  const platform::MeshHolder* holder = target.get();
  if (!holder) return "missing target MeshHolder";
  const size_t points = originalPointsPositions.size();
  const size_t vertices = originalVertices.size();
  const size_t meshVertices = holder->mesh().vertices().size();
  const size_t children = transform().childCount();
  if (weights.size() == vertices * points && meshVertices == vertices && children == points)
    return "";
  return "the weights are for " + Count(vertices, "vertex", "vertices") + " and " +
         Count(points, "control point", "control points") + ", the mesh has " +
         Count(meshVertices, "vertex", "vertices") + " and there are " +
         Count(children, "control point", "control points") + " (recalculate the weights)";
}

void WarpPointDeform::DeformMesh() {
  if (const std::string why = WhyNotDeformable(); !why.empty())
    throw std::logic_error("WarpPointDeform on \"" + gameObject().name() + "\": " + why);
  platform::Mesh& mesh = target->mesh();
  const std::vector<glm::vec3> now = ControlPoints();
  const size_t count = now.size();
  std::vector<glm::dvec3> moved(count);
  for (size_t j = 0; j < count; ++j) moved[j] = glm::dvec3(now[j] - originalPointsPositions[j]);

  std::vector<glm::vec3> out = mesh.vertices();
  bool changed = false;
  for (size_t i = 0; i < out.size(); ++i) {
    const float* w = &weights[i * count];
    // Summed in double: large finite weights would overflow a float sum.
    glm::dvec3 sum(0), onVertex(0);
    double total = 0;
    int onVertexCount = 0;
    for (size_t j = 0; j < count; ++j) {
      // An infinite weight must stay out of the sums, since infinity divided by infinity is NaN.
      // One such point overrides all the finite weights of this vertex.
      if (std::isinf(w[j])) {
        onVertex += moved[j];
        ++onVertexCount;
      } else {
        // Points at distances 1 and 2 with power 1 weigh 1 and 0.5; if the first moved 3 units and
        // the second none, the displacement is 3 * 1 / 1.5 = 2 units.
        sum += moved[j] * static_cast<double>(w[j]);
        total += w[j];
      }
    }
    glm::dvec3 displacement(0);
    if (onVertexCount > 0) {
      displacement = onVertex / static_cast<double>(onVertexCount);
    } else if (total > 0) {
      // No total when every weight fell below float's range: the vertex stays.
      displacement = sum / total;
    }
    const glm::vec3 v =
        originalVertices[i] + glm::vec3(displacement * static_cast<double>(multiplier));
    // Compared with the mesh's current vertices, not the originals, so control points moved back
    // to their starting places still restore the shape.
    if (v != out[i]) {
      out[i] = v;
      changed = true;
    }
  }
  // A warp whose control points stand still leaves the mesh, and its GPU copy, alone.
  if (!changed) return;
  mesh.SetVertices(std::move(out));
  if (recalculateNormalsOnDeform) mesh.RecalculateNormals();
}

void WarpPointDeform::RecalculateIfStale() {
  if (recalculationFailed_ && target == failedTarget_ &&
      transform().childCount() == failedChildCount_)
    return;
  try {
    CalculateWeights();
    recalculationFailed_ = false;
  } catch (...) {
    // The rethrow below ends this OnFrame early; in the next frame the early return above lets
    // OnFrame go on to its warning.
    recalculationFailed_ = true;
    failedTarget_ = target;
    failedChildCount_ = transform().childCount();
    throw;
  }
}

void WarpPointDeform::OnStart() {
  if (calculateWeightsOnStart) RecalculateIfStale();
}

void WarpPointDeform::OnFrame() {
  if (autoRecalculateWeights && IsDirty()) {
    // IsDirty may be true through a changed count alone, while CalculateWeights looks only at the
    // flag and would return at once.
    isDirty = true;
    RecalculateIfStale();
  }
  if (!deformMeshOnUpdate) return;
  // Said once per cause, not every frame, and the mesh is left as it is.
  if (const std::string why = WhyNotDeformable(); !why.empty()) {
    if (why != warnedWhy_)
      platform::Log::Warning("WarpPointDeform on \"" + gameObject().name() + "\": " + why +
                             "; not deformed");
    warnedWhy_ = why;
    return;
  }
  // Forgets the cause once deforming is possible, so the same trouble later is warned about again.
  warnedWhy_.clear();
  DeformMesh();
}

}  // namespace Tolvane

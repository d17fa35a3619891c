#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/render/MeshHolder.h"

namespace Tolvane {

// Bends the mesh of `target` with a handful of control points: the direct children of this
// component's object, in child order, their positions always taken in the target's own
// space. When the weights are worked out, every vertex takes an inverse-distance weight
// from every control point; afterwards each vertex moves by the weighted mean of the control
// points' displacements since then, times `multiplier`. A deformation always starts from the
// vertices as they were at weight time, so nothing accumulates from frame to frame.
//
// A control point exactly on a vertex has an infinite weight there: that vertex moves by that
// point's displacement (the mean of them, if several lie on it), times `multiplier`.
class WarpPointDeform : public platform::Component {
 public:
  platform::Ref<platform::MeshHolder> target;
  bool calculateWeightsOnStart = true;
  // Recalculate in the frame where the vertex or control-point count has changed.
  bool autoRecalculateWeights = true;
  bool deformMeshOnUpdate = true;
  bool recalculateNormalsOnDeform = false;
  float multiplier = 1;
  float power = 1;  // exponent of the distance in the weights

  // Worked out by CalculateWeights from the mesh and the control points, never read from
  // content. The weight of control point j for vertex i is weights[i * points + j]
  // (see Weight), 1 / distance^power.
  std::vector<float> weights;
  // The weights must be worked out before use.
  bool isDirty = true;
  // The control points and the vertices at weight time, in the target's space.
  std::vector<glm::vec3> originalPointsPositions;
  std::vector<glm::vec3> originalVertices;

  float Weight(size_t vertex, size_t point) const {
    return weights.at(vertex * originalPointsPositions.size() + point);
  }

  // True when no weights have been worked out yet, the target is missing, or the mesh's
  // vertex count or the number of control points differs from weight time. Moving vertices
  // or control points does not make the weights dirty.
  bool IsDirty() const;

  // Does nothing unless `isDirty`. Throws an exception with an empty text, storing nothing,
  // when the target is missing or there are no control points.
  void CalculateWeights();

  // Moves the target's vertices from `originalVertices` by the control points'
  // displacements, then recalculates the normals if asked to. Throws, changing nothing, when
  // the target is missing or the weights do not fit the mesh and control points (they were
  // never worked out, or a count changed since).
  void DeformMesh();

  // The control points where they are now, in the target's space.
  std::vector<glm::vec3> ControlPoints() const;

  void OnStart() override;
  void OnFrame() override;

 private:
  // Why the current weights cannot deform the target; empty when they can.
  std::string WhyNotDeformable() const;
  void RecalculateIfStale();

  // A failed recalculation is tried again only once the target or the number of control
  // points changes, so a missing target is logged once rather than every frame.
  bool recalculationFailed_ = false;
  platform::Ref<platform::MeshHolder> failedTarget_;
  size_t failedChildCount_ = 0;
  std::string warnedWhy_;
};

}  // namespace Tolvane

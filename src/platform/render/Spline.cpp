/*
 * Keeps a spline's points in its object's space and turns them into a world-space polyline.
 * SetPoints and WorldPoints convert through the transform as it is at the call; SampleWorld runs
 * CatmullRom over the world points. Enabling and disabling keep the shared list of splines
 * current.
 */
#include "platform/render/Spline.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace platform {

// Covers a spline destroyed while still listed, which would leave a dangling pointer in the list.
Spline::~Spline() {
  EnabledList<Spline>::Remove(enabledSlot_);
}

void Spline::OnEnable() {
  EnabledList<Spline>::Add(this, enabledSlot_);
}

void Spline::OnDisable() {
  EnabledList<Spline>::Remove(enabledSlot_);
}

void Spline::SetPoints(const std::vector<glm::vec3>& newPoints, SplineSpace space) {
  if (space == SplineSpace::Local) {
    points = newPoints;
    return;
  }
  points.resize(newPoints.size());
  for (size_t i = 0; i < newPoints.size(); ++i)
    points[i] = transform().InverseTransformPoint(newPoints[i]);
}

std::vector<glm::vec3> Spline::WorldPoints() const {
  std::vector<glm::vec3> world(points.size());
  for (size_t i = 0; i < points.size(); ++i) world[i] = transform().TransformPoint(points[i]);
  return world;
}

// At t = 0 only p1 is left; at t = 1 the terms sum to p2, so neighbouring segments meet.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

std::vector<glm::vec3> Spline::SampleWorld() const {
  const std::vector<glm::vec3> p = WorldPoints();
  const int n = static_cast<int>(p.size());
  if (n < 2) return p;
  const int segments = closed ? n : n - 1;
  const int pieces = samplesPerSegment < 1 ? 1 : samplesPerSegment;
  // An open curve's ends repeat their end point as the missing neighbour.
  auto at = [&](int i) {
    // With 4 points, -1 wraps to 3: adding n makes up for C++'s negative remainder.
    if (closed) return p[((i % n) + n) % n];
    return p[i < 0 ? 0 : (i >= n ? n - 1 : i)];
  };
  std::vector<glm::vec3> out;
  out.reserve(static_cast<size_t>(segments) * pieces + 1);
  for (int s = 0; s < segments; ++s)
    for (int k = 0; k < pieces; ++k)
      out.push_back(
          CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), static_cast<float>(k) / pieces));
  // The loops stop short of t = 1, so the end is added here: 4 open points at 8 pieces give 25
  // samples.
  out.push_back(closed ? p[0] : p[n - 1]);
  return out;
}

void RegisterSpline() {
  RegisterComponent<Spline>("Spline")
      // As a transform's own bounds.
      .Field("points", &Spline::points, -1e5, 1e5)
      .Field("closed", &Spline::closed)
      .Field("color", &Spline::color, 0, 1)
      .Field("width", &Spline::width, 0, 64)
      .Field("samplesPerSegment", &Spline::samplesPerSegment, 1, 64);
}

}  // namespace platform

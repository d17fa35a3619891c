#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/MathUtil.h"
#include "platform/render/EnabledList.h"

namespace platform {

enum class SplineSpace { Local, World };

// A smooth curve through a list of points (Catmull-Rom: it passes through every point), open
// or closed into a loop; the renderer draws it as a line of `width` pixels in `color`. The
// points are kept in the object's own space, so the curve moves with its object.
class Spline : public Component {
 public:
  std::vector<glm::vec3> points;  // in the object's own space
  bool closed = false;
  glm::vec4 color{0, 0, 0, 1};
  float width = 2;            // pixels on screen
  int samplesPerSegment = 8;  // straight pieces drawn between two neighbouring points

  ~Spline() override;

  // Replaces the points; world-space points are turned into the object's own space.
  void SetPoints(const std::vector<glm::vec3>& newPoints, SplineSpace space);
  void SetClosed(bool isClosed) { closed = isClosed; }
  std::vector<glm::vec3> WorldPoints() const;

  // The curve in world space as a polyline: `samplesPerSegment` pieces per segment, the
  // points themselves included. A closed curve's last sample is its first point again. Fewer
  // than two points give the points as they are.
  std::vector<glm::vec3> SampleWorld() const;

  static const std::vector<Spline*>& Enabled() { return EnabledList<Spline>::items(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class EnabledList<Spline>;
  size_t enabledSlot_ = EnabledList<Spline>::kNotListed;
};

// The Catmull-Rom point at t in [0, 1] between p1 and p2, with p0 and p3 their neighbours.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                     const glm::vec3& p3, float t);

// Makes Spline loadable from content (type "Spline": points, closed, color, width,
// samplesPerSegment).
void RegisterSpline();

}  // namespace platform

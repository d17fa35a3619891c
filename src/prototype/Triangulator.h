#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace Tolvane::Helpers {

// The ear clipper as the prototype tools call it. Every member forwards to the engine's
// free functions (platform/math/Triangulate.h), which the 2D physics also cuts its polygon
// colliders with, so there is one algorithm.
class Triangulator {
 public:
  // Three indices into m_points per triangle, each wound clockwise; see platform::Triangulate.
  static std::vector<int> Triangulate(const std::vector<glm::vec2>& m_points);
  // The signed area: positive for a counter-clockwise outline.
  static float Area(const std::vector<glm::vec2>& m_points);
  static bool Snip(const std::vector<glm::vec2>& m_points, int u, int v, int w, int n,
                   const std::vector<int>& V);
  static bool InsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P);
};

}  // namespace Tolvane::Helpers

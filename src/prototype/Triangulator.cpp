/*
 * Passes polygon calls straight through to the engine's functions and keeps no state.
 */
#include "prototype/Triangulator.h"

#include "platform/math/Triangulate.h"

namespace Tolvane::Helpers {

std::vector<int> Triangulator::Triangulate(const std::vector<glm::vec2>& m_points) {
  // The platform:: qualifier is essential: without it the name would resolve to this member, which
  // would call itself endlessly. The same holds for Snip and InsideTriangle below.
  return platform::Triangulate(m_points);
}

float Triangulator::Area(const std::vector<glm::vec2>& m_points) {
  return platform::PolygonArea(m_points);
}

bool Triangulator::Snip(const std::vector<glm::vec2>& m_points, int u, int v, int w, int n,
                        const std::vector<int>& V) {
  return platform::Snip(m_points, u, v, w, n, V);
}

bool Triangulator::InsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P) {
  return platform::InsideTriangle(A, B, C, P);
}

}  // namespace Tolvane::Helpers

#include "platform/math/Triangulate.h"

#include <algorithm>
#include <limits>

namespace platform {

float PolygonArea(const std::vector<glm::vec2>& points) {
  const int n = static_cast<int>(points.size());
  float area = 0;
  for (int p = n - 1, q = 0; q < n; p = q++)
    area += points[p].x * points[q].y - points[q].x * points[p].y;
  return area * 0.5f;
}

bool InsideTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 p) {
  const float crossBC = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
  const float crossCA = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
  const float crossAB = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  return crossBC >= 0.0f && crossCA >= 0.0f && crossAB >= 0.0f;
}

bool Snip(const std::vector<glm::vec2>& points, int u, int v, int w, int n,
          const std::vector<int>& order) {
  const glm::vec2 a = points[order[u]];
  const glm::vec2 b = points[order[v]];
  const glm::vec2 c = points[order[w]];
  // A corner that turns the wrong way, or not at all, is no ear.
  const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (turn < std::numeric_limits<float>::denorm_min()) return false;
  for (int p = 0; p < n; ++p) {
    if (p == u || p == v || p == w) continue;
    if (InsideTriangle(a, b, c, points[order[p]])) return false;
  }
  return true;
}

std::vector<int> Triangulate(const std::vector<glm::vec2>& points) {
  std::vector<int> indices;
  const int n = static_cast<int>(points.size());
  if (n < 3) return indices;

  // Walk the outline counter-clockwise whatever its winding, so every ear turns left.
  std::vector<int> order(n);
  const bool counterClockwise = PolygonArea(points) > 0;
  for (int i = 0; i < n; ++i) order[i] = counterClockwise ? i : n - 1 - i;

  int nv = n;
  int countdown = 2 * nv;
  indices.reserve(static_cast<size_t>(3 * (n - 2)));
  for (int v = nv - 1; nv > 2;) {
    // Every corner tried twice without an ear: the outline crosses itself.
    if (countdown-- <= 0) return indices;
    int u = v;
    if (u >= nv) u = 0;
    v = u + 1;
    if (v >= nv) v = 0;
    int w = v + 1;
    if (w >= nv) w = 0;
    if (Snip(points, u, v, w, nv, order)) {
      indices.insert(indices.end(), {order[u], order[v], order[w]});
      order.erase(order.begin() + v);
      --nv;
      countdown = 2 * nv;
    }
  }
  // The ears were found counter-clockwise; reversed, each triangle faces the camera.
  std::reverse(indices.begin(), indices.end());
  return indices;
}

}  // namespace platform

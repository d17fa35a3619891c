#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Ear clipping of a simple polygon given as its outline, in either winding. Returns three
// point indices per triangle, every triangle wound clockwise in the xy plane (the face that
// a camera looking along +z sees). Fewer than three points give no triangles. A polygon that
// is not simple runs out of ears: after 2 * n fruitless corners in a row the search gives up
// and returns the triangles found so far, in the order found.
std::vector<int> Triangulate(const std::vector<glm::vec2>& points);

// The signed area of the outline: positive when it runs counter-clockwise.
float PolygonArea(const std::vector<glm::vec2>& points);

// Whether the corner u, v, w of the remaining outline `order` (its first n entries index
// `points`) is an ear: turning counter-clockwise by at least the smallest positive float,
// with no other remaining point inside or on the edges of the triangle.
bool Snip(const std::vector<glm::vec2>& points, int u, int v, int w, int n,
          const std::vector<int>& order);

// Whether p lies inside the counter-clockwise triangle a, b, c; points on an edge count as
// inside, so an ear never swallows a point that touches it.
bool InsideTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 p);

}  // namespace platform

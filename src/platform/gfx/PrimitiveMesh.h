#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform::gfx {

// The meshes the renderer knows, each filling the unit box -0.5 .. 0.5 (the plane lies flat
// at y = 0), so a MeshRenderer's localBounds sizes it.
enum class Primitive {
  Box,
  Cylinder,  // axis along y
  Wheel,     // a cylinder with its axis along x, as a car's wheels turn
  Sphere,
  Plane,  // facing up
  Wedge,  // a ramp: flat bottom, rising from the -z edge to full height at +z
};
constexpr int kPrimitiveCount = 6;

// The primitive a MeshRenderer's mesh name stands for: "box" (also "cube"), "cylinder",
// "wheel", "sphere", "plane", "wedge" (also "ramp"); the car bodies' "car_body_<colour>"
// are boxes. Nullopt for any other name.
std::optional<Primitive> FindPrimitive(std::string_view meshName);

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// Flat-shaded where faces meet at an edge (box, wedge, cylinder caps), smooth on curves.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

// Round primitives (cylinder, wheel) also come coarser, for instances that are small on
// screen: `detail` 0 is the full mesh, each further one has fewer segments around.
constexpr int kRoundDetails = 3;
bool HasDetails(Primitive primitive);
// Segments around a round primitive at `detail` (0 .. kRoundDetails - 1).
int RoundSegments(int detail);
// The coarsest detail whose outline stays within `maxShift` pixels of the full mesh's for a
// round primitive `radiusPixels` in radius on screen.
int RoundDetailFor(float radiusPixels, float maxShift);

MeshData BuildPrimitive(Primitive primitive, int detail = 0);

}  // namespace platform::gfx

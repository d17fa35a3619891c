#include "platform/gfx/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

namespace platform::gfx {
namespace {

// Enough to read as round at a car's size near the camera; every vertex is paid for once
// per car, so smaller ones on screen take fewer (RoundDetailFor).
constexpr int kRoundSegments = 12;
constexpr int kSegmentsAtDetail[kRoundDetails] = {kRoundSegments, 8, 6};
constexpr int kSphereRings = 12;

class MeshBuilder {
 public:
  uint16_t Vertex(glm::vec3 position, glm::vec3 normal) {
    mesh_.vertices.push_back({position, normal});
    return static_cast<uint16_t>(mesh_.vertices.size() - 1);
  }
  void Triangle(uint16_t a, uint16_t b, uint16_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  // Corners counter-clockwise seen from the side the normal points to.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const uint16_t i = Vertex(a, n), j = Vertex(b, n), k = Vertex(c, n), l = Vertex(d, n);
    Triangle(i, j, k);
    Triangle(i, k, l);
  }
  void Flat(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    Triangle(Vertex(a, n), Vertex(b, n), Vertex(c, n));
  }
  size_t VertexCount() const { return mesh_.vertices.size(); }
  MeshData Take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

MeshData Box() {
  MeshBuilder b;
  const float h = 0.5f;
  b.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
  b.Quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
  b.Quad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
  b.Quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
  b.Quad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
  b.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
  return b.Take();
}

// Axis along y; `toAxis` turns it onto another axis. Neighbouring side faces share their
// edge's vertices (the side is smooth) and a cap's triangles share its centre and rim (the
// cap is flat): a car's four wheels are then 216 vertices to transform, not 480, for the
// same triangles.
MeshData Cylinder(const glm::mat3& toAxis, int segments) {
  MeshBuilder b;
  const float r = 0.5f, h = 0.5f;
  const auto rim = [&](int i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    return glm::vec3(std::cos(a), 0, -std::sin(a));
  };
  const glm::vec3 up(0, h, 0);
  const auto side = static_cast<uint16_t>(b.VertexCount());
  for (int i = 0; i <= segments; ++i) {
    const glm::vec3 n = rim(i);
    b.Vertex(toAxis * (n * r - up), toAxis * n);
    b.Vertex(toAxis * (n * r + up), toAxis * n);
  }
  for (int i = 0; i < segments; ++i) {
    const auto p = static_cast<uint16_t>(side + 2 * i), q = static_cast<uint16_t>(p + 2);
    b.Triangle(p, q, static_cast<uint16_t>(q + 1));
    b.Triangle(p, static_cast<uint16_t>(q + 1), static_cast<uint16_t>(p + 1));
  }
  for (const float y : {1.0f, -1.0f}) {
    const glm::vec3 n = toAxis * glm::vec3(0, y, 0);
    const uint16_t centre = b.Vertex(toAxis * (up * y), n);
    // The seam's vertex twice (at 0 and a full turn), as the side has it.
    for (int i = 0; i <= segments; ++i) b.Vertex(toAxis * (rim(i) * r + up * y), n);
    for (int i = 0; i < segments; ++i) {
      const auto p = static_cast<uint16_t>(centre + 1 + i), q = static_cast<uint16_t>(p + 1);
      if (y > 0)
        b.Triangle(centre, p, q);
      else
        b.Triangle(centre, q, p);
    }
  }
  return b.Take();
}

MeshData Sphere() {
  MeshBuilder b;
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    const float polar = glm::pi<float>() * static_cast<float>(ring) / kSphereRings;
    // One column more than there are segments: the seam is stored twice, so i + 1 below never has
    // to wrap round.
    for (int i = 0; i <= kRoundSegments; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kRoundSegments;
      const glm::vec3 n(std::sin(polar) * std::cos(a), std::cos(polar),
                        -std::sin(polar) * std::sin(a));
      b.Vertex(n * 0.5f, n);
    }
  }
  const int row = kRoundSegments + 1;
  for (int ring = 0; ring < kSphereRings; ++ring) {
    for (int i = 0; i < kRoundSegments; ++i) {
      // With 13 vertices a row, v(1, 0) is 13, and the first cell becomes (0, 13, 14) and (0, 14,
      // 1). At each pole one triangle of every cell has no area, as a whole row shares that point.
      const auto v = [&](int r, int s) { return static_cast<uint16_t>(r * row + s); };
      b.Triangle(v(ring, i), v(ring + 1, i), v(ring + 1, i + 1));
      b.Triangle(v(ring, i), v(ring + 1, i + 1), v(ring, i + 1));
    }
  }
  return b.Take();
}

MeshData Plane() {
  MeshBuilder b;
  b.Quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
  return b.Take();
}

MeshData Wedge() {
  MeshBuilder b;
  const float h = 0.5f;
  b.Quad({-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});    // the slope, facing up and -z
  b.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z, the high end
  b.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
  b.Flat({h, -h, -h}, {h, h, h}, {h, -h, h});                  // +x side
  b.Flat({-h, -h, -h}, {-h, -h, h}, {-h, h, h});               // -x side
  return b.Take();
}

}  // namespace

std::optional<Primitive> FindPrimitive(std::string_view name) {
  if (name == "box" || name == "cube") return Primitive::Box;
  if (name == "cylinder") return Primitive::Cylinder;
  if (name == "wheel") return Primitive::Wheel;
  if (name == "sphere") return Primitive::Sphere;
  if (name == "plane") return Primitive::Plane;
  if (name == "wedge" || name == "ramp") return Primitive::Wedge;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "car_body_red" passes, "my_car_body_red" does not.
  if (name.rfind("car_body_", 0) == 0) return Primitive::Box;
  return std::nullopt;
}

bool HasDetails(Primitive primitive) {
  return primitive == Primitive::Cylinder || primitive == Primitive::Wheel;
}

int RoundSegments(int detail) {
  return kSegmentsAtDetail[std::clamp(detail, 0, kRoundDetails - 1)];
}

int RoundDetailFor(float radiusPixels, float maxShift) {
  // An n-gon's edges lie r cos(pi / n) from its centre at their middles, so a coarser
  // mesh's come that much further inside the full mesh's outline; that is the farthest its
  // outline strays from it (its corners, on the circle, stick out less).
  const float full = std::cos(glm::pi<float>() / kRoundSegments);
  int detail = 0;
  while (detail + 1 < kRoundDetails &&
         radiusPixels * (full - std::cos(glm::pi<float>() /
                                         static_cast<float>(kSegmentsAtDetail[detail + 1]))) <=
             maxShift)
    ++detail;
  return detail;
}

MeshData BuildPrimitive(Primitive primitive, int detail) {
  const int segments = RoundSegments(detail);
  switch (primitive) {
    case Primitive::Box:
      return Box();
    case Primitive::Cylinder:
      return Cylinder(glm::mat3(1), segments);
    case Primitive::Wheel:
      // y onto x: the wheel's axle runs across the car.
      return Cylinder(glm::mat3(glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)),
                      segments);
    case Primitive::Sphere:
      return Sphere();
    case Primitive::Plane:
      return Plane();
    case Primitive::Wedge:
      return Wedge();
  }
  return Box();
}

}  // namespace platform::gfx

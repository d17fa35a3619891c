/*
 * Checks mesh editing rules, the generated grid and spline sampling. Meshes are used on their own,
 * without an engine; the spline needs a game object adopted by one, since its points are converted
 * through the object's transform. Expected values are small enough to work out by hand.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/Spline.h"

using namespace platform;

TEST(MeshTest, TrianglesMustNameVerticesAndComeInThrees) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
  EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
  // One normal for three vertices is refused: the counts must match.
  EXPECT_THROW(mesh.SetNormals({{0, 0, 1}}), std::invalid_argument);
  mesh.SetTriangles({0, 1, 2});
  // Fewer vertices than a triangle names: the triangles go, the mesh stays consistent.
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(mesh.triangles().empty());
  EXPECT_EQ(mesh.normals().size(), 2u);
}

TEST(MeshTest, RecalculatedNormalsFollowTheWindingAndEveryWriteBumpsTheRevision) {
  Mesh mesh;
  const uint64_t start = mesh.revision();
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
  mesh.SetTriangles({0, 1, 2});
  mesh.RecalculateNormals();
  // One step for each of the three calls above: vertices, triangles, normals.
  EXPECT_EQ(mesh.revision(), start + 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mesh.normals()[i], glm::vec3(0, 0, 1));
  EXPECT_EQ(mesh.normals()[3], glm::vec3(0)) << "a vertex no triangle uses";
}

TEST(MeshTest, GridFacesTheTwoDimensionalCamera) {
  Mesh grid = MakeGridMesh(2, {4, 2});
  // Two cells a side give 3 x 3 = 9 vertices, and 4 cells of two triangles give 24 indices. Vertex
  // 4 is the centre one.
  ASSERT_EQ(grid.vertices().size(), 9u);
  EXPECT_EQ(grid.triangles().size(), 24u);
  EXPECT_EQ(grid.vertices()[0], glm::vec3(-2, -1, 0));
  EXPECT_EQ(grid.vertices()[8], glm::vec3(2, 1, 0));
  const glm::vec3 flat = grid.normals()[4];
  grid.RecalculateNormals();
  EXPECT_EQ(grid.normals()[4], flat) << "the winding agrees with the grid's normals";
}

TEST(SplineTest, WorldPointsAreKeptInTheObjectsSpaceAndAClosedCurveReturnsToItsStart) {
  Engine engine;
  auto go = GameObject::CreateDetached("Outline");
  go->transform().SetPosition({10, 0, 0});
  Spline& spline = go->AddComponent<Spline>();
  engine.Adopt(std::move(go));
  spline.SetPoints({{11, 0, 0}, {10, 1, 0}, {9, 0, 0}, {10, -1, 0}}, SplineSpace::World);
  // Stored relative to the object: 11 - 10 = 1 along x.
  EXPECT_EQ(spline.points[0], glm::vec3(1, 0, 0));
  spline.samplesPerSegment = 4;
  spline.SetClosed(true);
  const std::vector<glm::vec3> samples = spline.SampleWorld();
  // Closing four points makes four segments; 4 x 4 samples plus the repeated start make 17.
  ASSERT_EQ(samples.size(), 17u);
  EXPECT_EQ(samples.front(), glm::vec3(11, 0, 0));
  EXPECT_EQ(samples.back(), glm::vec3(11, 0, 0));
  // The curve passes through every point: sample 4 is the second point.
  EXPECT_NEAR(glm::distance(samples[4], glm::vec3(10, 1, 0)), 0, 1e-5f);
}
